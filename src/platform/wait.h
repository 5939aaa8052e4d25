// Waiting: the one place where the platform sleeps on the device. A wait sleeps until
// a deadline, the next tick due or (when asked) input, whichever comes first; then the
// input the device received is taken into the key queue and the ticks due by then are
// delivered. Ticks come on the main thread at every point where the program polls or
// waits, so the tick handler needs no locks. The keyboard and the Delay wait through
// here; nothing here calls them.
#pragma once

#include <cstdint>

namespace platform_internal {

// Takes in what the device received and delivers the ticks due, without sleeping.
void PollDevice();
// One sleep until the deadline, the next tick or (optionally) input, then the input
// and the ticks due on waking.
void WaitStep(std::uint64_t deadline, bool wakeOnInput);
// One sleep until tick n is due or input arrives, then the input and the ticks due on
// waking. Without a tick handler attached only input ends it.
void WaitForTick(std::uint64_t n);
// The ticks delivered since the ticks were last restarted.
std::uint64_t TicksDelivered();
// Tick 0 is now, on the device's clock.
void RestartTicks();
// Only the BIOS listens to the tick again.
void DetachTickHandler();
void ResetTicks();

}  // namespace platform_internal
