// What the platform layer's source files share: the device in use, the wait that
// takes the device's input after it, and each part's return to its start state.
#pragma once

#include <cstdint>

#include "platform/device.h"

namespace platform_internal {

void ResetGraphicsMode();

}  // namespace platform_internal
