// The platform's own key queue, which the input a device hands over after each wait
// becomes. Keys are the codes ReadKey returns: a plain key is one code, a key without
// a character is 0 followed by its scan code. Tests and benchmarks fill it directly.
#pragma once

#include <cstdint>

void PlatformPushKey(std::uint8_t code);
void PlatformPushExtendedKey(std::uint8_t scanCode);
// A character typed by the player, as its code-page code; one the code page lacks, and
// control characters, are dropped.
void PlatformPushTyped(char32_t character);
// A click or a tap at a game pixel (0..639, 0..479). It becomes the keys of the
// pointer area under it (platform/pointer.h) when the program comes to read it.
void PlatformPushPointer(int x, int y);
// The window was closed: the program ends in order through its own shutdown.
void PlatformRequestQuit();

// The platform layer's own.
namespace platform_internal {
// Whether a key waits; points at the head of the queue become their keys first.
bool KeyWaiting();
// The key at the head of the queue; only when KeyWaiting.
std::uint8_t PopKey();
void ResetInput();
}  // namespace platform_internal
