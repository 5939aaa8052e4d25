// The speaker's tones and the Delay that times them: a tone stopped after a Delay
// ends where the Delay ended, even when the device woke the program late.
#include "platform/tone.h"

#include "platform/platform.h"
#include "platform/wait.h"

using platform_internal::CurrentDevice;

namespace {

// The end of the last Delay since the last tone started, 0 when there was none.
std::uint64_t delayEnd = 0;

}  // namespace

void platform_internal::StopToneNow() {
  const std::uint64_t now = CurrentDevice().NowMicros();
  CurrentDevice().StopTone(delayEnd != 0 && delayEnd <= now ? delayEnd : now);
  delayEnd = 0;
}

void Sound(std::uint16_t hz) {
  // The player sees what the tone is about before it starts.
  PresentIfChanged();
  CurrentDevice().StartTone(hz);
  delayEnd = 0;
}

void NoSound() { platform_internal::StopToneNow(); }

void Delay(std::uint16_t ms) {
  PresentIfChanged();
  Device& device = CurrentDevice();
  const std::uint64_t end = device.NowMicros() + static_cast<std::uint64_t>(ms) * 1000;
  while (!QuitRequested() && device.NowMicros() < end) platform_internal::WaitStep(end, false);
  // A wait for the tick before the end may have woken past it: a tone stopped next is
  // still stopped at the end it was timed to.
  delayEnd = end;
}
