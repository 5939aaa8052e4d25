// What the fuzz targets share: graphics mode on a headless device with the committed
// bitmap font.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "gfx/bitmapfont.h"
#include "gfx/headless/headless_device.h"
#include "gfx/platform.h"

namespace fuzz {

inline HeadlessDevice& Device() {
  static HeadlessDevice device;
  return device;
}

inline void LoadFont() {
  std::ifstream in(KALVORA_ASSETS_DIR "/MYFONT.DAT", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  if (bytes.size() < static_cast<std::size_t>(kFontBytes)) __builtin_trap();
  std::memcpy(bitmapFont.bytes, bytes.data(), kFontBytes);
}

// Gives true so that a target can call it once through a static.
inline bool StartGraphics() {
  PlatformReset();
  PlatformUseDevice(&Device());
  std::int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  LoadFont();
  return true;
}

}  // namespace fuzz
