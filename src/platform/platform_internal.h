// What the platform layer's source files share: the device in use, the wait that
// takes the device's input after it, and each part's return to its start state.
#pragma once

#include <cstdint>

#include "platform/device.h"

namespace platform_internal {

// Moves the input the device received into the key queue.
void TakeInput();
// One sleep of the device, and the input it received meanwhile.
void SleepOnDevice(std::uint64_t deadline, bool wakeOnInput);
// Whether a key waits; points at the head of the queue become their keys first.
bool KeyWaiting();
// Delivers the timer ticks due by now.
void DeliverTicks();
// One sleep until the deadline, the next tick or (optionally) input, and the ticks
// due on waking.
void WaitStep(std::uint64_t deadline, bool wakeOnInput);
// Tick 0 is now, on the device's clock.
void RestartTicks();
// Only the BIOS listens to the tick again.
void DetachTickHandler();

void ResetGraphicsMode();
void ResetInput();
void ResetTime();

}  // namespace platform_internal
