// The timer tick, the waits for time, and the speaker's tones. Ticks are delivered on
// the main thread at every point where the program polls or waits, so the tick
// handler needs no locks.
#include "platform/platform.h"
#include "platform/platform_internal.h"

using platform_internal::CurrentDevice;
using platform_internal::DeliverTicks;
using platform_internal::KeyWaiting;

namespace {

void BiosTick() {}
TimerHandler tickVector = BiosTick;
std::uint64_t tickOrigin = 0;
std::uint64_t ticksDelivered = 0;

// The end of the last Delay since the last tone started, 0 when there was none.
std::uint64_t delayEnd = 0;

// When tick n is due (the first microsecond at which DeliverTicks counts it); no
// deadline while nothing but the BIOS listens.
std::uint64_t TickDeadline(std::uint64_t n) {
  if (tickVector == BiosTick) return kNoDeadline;
  return tickOrigin + (n * kTickDenominatorMicros + kTickNumerator - 1) / kTickNumerator;
}

std::uint64_t NextTickDeadline() { return TickDeadline(ticksDelivered + 1); }

}  // namespace

namespace platform_internal {

void DeliverTicks() {
  const std::uint64_t now = CurrentDevice().NowMicros();
  if (now < tickOrigin) return;
  const std::uint64_t due = (now - tickOrigin) * kTickNumerator / kTickDenominatorMicros;
  while (ticksDelivered < due) {
    ++ticksDelivered;
    tickVector();
  }
}

void WaitStep(std::uint64_t deadline, bool wakeOnInput) {
  const std::uint64_t tick = NextTickDeadline();
  SleepOnDevice(tick < deadline ? tick : deadline, wakeOnInput);
  DeliverTicks();
}

void RestartTicks() {
  tickOrigin = CurrentDevice().NowMicros();
  ticksDelivered = 0;
}

void DetachTickHandler() { tickVector = BiosTick; }

void StopToneNow() {
  const std::uint64_t now = CurrentDevice().NowMicros();
  CurrentDevice().StopTone(delayEnd != 0 && delayEnd <= now ? delayEnd : now);
  delayEnd = 0;
}

void ResetTime() {
  tickVector = BiosTick;
  RestartTicks();
}

}  // namespace platform_internal

void WaitForKeyOrTicks(std::uint32_t ticks) {
  const std::uint64_t target = ticksDelivered + (ticks > 0 ? ticks : 1);
  while (!KeyWaiting() && !QuitRequested() && ticksDelivered < target) {
    PresentIfChanged();
    // One sleep to the tick wanted, not one per tick on the way.
    platform_internal::SleepOnDevice(TickDeadline(target), true);
    DeliverTicks();
  }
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

void GetIntVec(std::uint8_t vector, TimerHandler& handler) {
  handler = vector == 0x1C ? tickVector : nullptr;
}

void SetIntVec(std::uint8_t vector, TimerHandler handler) {
  if (vector != 0x1C) return;
  DeliverTicks();  // ticks already due belong to the handler they fell under
  tickVector = handler ? handler : BiosTick;
}
