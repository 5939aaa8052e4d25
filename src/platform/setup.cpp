// The platform layer's start: the device it is given, and every part's return to its
// state at program start.
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/wait.h"

void PlatformUseDevice(Device* d) {
  platform_internal::SetDevice(d);
  platform_internal::RestartTicks();
}

void PlatformReset() {
  ResetRaster();
  platform_internal::ResetGraphicsMode();
  platform_internal::ResetInput();
  WithdrawPointerAreas();
  platform_internal::ResetTicks();
  SetIoStatus(0);
}
