// The keys the game reads and its waits for them: each presents the frame that changed
// before it sleeps, so the player always sees the state the program waits in.
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/wait.h"

using platform_internal::KeyWaiting;

std::uint8_t ReadKey() {
  while (!KeyWaiting() && !QuitRequested()) {
    PresentIfChanged();
    platform_internal::WaitStep(kNoDeadline, true);
  }
  if (QuitRequested()) return 27;  // Esc leads every screen back out
  return platform_internal::PopKey();
}

bool KeyPressed() {
  platform_internal::PollDevice();
  return KeyWaiting() && !QuitRequested();
}

void FlushKeyboard() {
  while (KeyPressed()) ReadKey();
}

void WaitForKeyOrTicks(std::uint32_t ticks) {
  const std::uint64_t target = platform_internal::TicksDelivered() + (ticks > 0 ? ticks : 1);
  while (!KeyWaiting() && !QuitRequested() && platform_internal::TicksDelivered() < target) {
    PresentIfChanged();
    // One sleep to the tick wanted, not one per tick on the way.
    platform_internal::WaitForTick(target);
  }
}
