// What the fuzz targets share: graphics mode on a headless device with the committed
// bitmap font.
#pragma once

#include "platform/platform.h"
#include "support/screen.h"

namespace fuzz {

inline HeadlessDevice& Device() {
  static HeadlessDevice device;
  return device;
}

// Gives true so that a target can call it once through a static.
inline bool StartGraphics() {
  if (!StartTestScreen(Device())) __builtin_trap();
  return true;
}

}  // namespace fuzz
