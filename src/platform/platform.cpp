// The wait that takes the device's input, the device's installation, and the whole
// layer's return to its start state.
#include "platform/platform.h"

#include "platform/platform_internal.h"
#include "platform/pointer.h"

namespace platform_internal {

void SleepOnDevice(std::uint64_t deadline, bool wakeOnInput) {
  CurrentDevice().Wait(deadline, wakeOnInput);
  TakeInput();
}

}  // namespace platform_internal

void PlatformUseDevice(Device* d) {
  platform_internal::SetDevice(d);
  platform_internal::RestartTicks();
}

void PlatformReset() {
  ResetRaster();
  platform_internal::ResetGraphicsMode();
  platform_internal::ResetInput();
  WithdrawPointerAreas();
  platform_internal::ResetTime();
  SetIoStatus(0);
}
