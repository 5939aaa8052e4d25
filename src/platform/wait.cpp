// Sleeping on the device, taking the input it received, and delivering the timer ticks.
#include "platform/wait.h"

#include "platform/input.h"
#include "platform/platform.h"

using platform_internal::CurrentDevice;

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

// Delivers the timer ticks due by now.
void DeliverTicks() {
  const std::uint64_t now = CurrentDevice().NowMicros();
  if (now < tickOrigin) return;
  const std::uint64_t due = (now - tickOrigin) * kTickNumerator / kTickDenominatorMicros;
  while (ticksDelivered < due) {
    ++ticksDelivered;
    tickVector();
  }
}

void Take(const InputEvent& event) {
  switch (event.kind) {
    case InputKind::Key:
      PlatformPushKey(event.code);
      break;
    case InputKind::ExtendedKey:
      PlatformPushExtendedKey(event.code);
      break;
    case InputKind::Text:
      PlatformPushTyped(event.character);
      break;
    case InputKind::Pointer:
      PlatformPushPointer(event.x, event.y);
      break;
    case InputKind::Quit:
      PlatformRequestQuit();
      break;
  }
}

// One sleep of the device, and the input it received meanwhile into the key queue.
void SleepOnDevice(std::uint64_t deadline, bool wakeOnInput) {
  Device& device = CurrentDevice();
  device.Wait(deadline, wakeOnInput);
  for (InputEvent event; device.NextInput(event);) Take(event);
}

}  // namespace

namespace platform_internal {

void PollDevice() {
  SleepOnDevice(0, false);
  DeliverTicks();
}

void WaitStep(std::uint64_t deadline, bool wakeOnInput) {
  const std::uint64_t tick = NextTickDeadline();
  SleepOnDevice(tick < deadline ? tick : deadline, wakeOnInput);
  DeliverTicks();
}

void WaitForTick(std::uint64_t n) {
  SleepOnDevice(TickDeadline(n), true);
  DeliverTicks();
}

std::uint64_t TicksDelivered() { return ticksDelivered; }

void RestartTicks() {
  tickOrigin = CurrentDevice().NowMicros();
  ticksDelivered = 0;
}

void DetachTickHandler() { tickVector = BiosTick; }

void ResetTicks() {
  tickVector = BiosTick;
  RestartTicks();
}

}  // namespace platform_internal

void GetIntVec(std::uint8_t vector, TimerHandler& handler) {
  handler = vector == 0x1C ? tickVector : nullptr;
}

void SetIntVec(std::uint8_t vector, TimerHandler handler) {
  if (vector != 0x1C) return;
  DeliverTicks();  // ticks already due belong to the handler they fell under
  tickVector = handler ? handler : BiosTick;
}
