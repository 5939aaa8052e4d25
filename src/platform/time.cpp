// The timer tick and the waits for time. Ticks are delivered on the main thread at
// every point where the program polls or waits, so the tick handler needs no locks.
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

void GetIntVec(std::uint8_t vector, TimerHandler& handler) {
  handler = vector == 0x1C ? tickVector : nullptr;
}

void SetIntVec(std::uint8_t vector, TimerHandler handler) {
  if (vector != 0x1C) return;
  DeliverTicks();  // ticks already due belong to the handler they fell under
  tickVector = handler ? handler : BiosTick;
}
