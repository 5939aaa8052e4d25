// The key queue: the keys the device received, with clicks and taps that become the
// keys of the pointer area under them, and the window's close; and the device told
// when typed text is wanted.
#include "platform/input.h"

#include <vector>

#include "gfx/text/codepage.h"
#include "platform/platform.h"
#include "platform/pointer.h"

using platform_internal::CurrentDevice;

namespace {

// The key queue grows as needed and never drops a key. A click or tap waits in it
// as a point and becomes the keys of the area under it only when the program comes to
// read it: by then every key before it has been acted on, so the areas (a card's
// path from the cursor) are those of the screen as it stands.
struct QueuedInput {
  std::uint8_t code;
  bool pointer;
  std::int16_t x, y;
};
std::vector<QueuedInput> keyQueue;
std::size_t keyHead = 0;
bool quitRequested = false;
bool readingText = false;

// Points at the head of the queue become their keys, or nothing outside any area.
void ResolvePointers() {
  while (keyHead < keyQueue.size() && keyQueue[keyHead].pointer) {
    const QueuedInput point = keyQueue[keyHead];
    keyQueue.erase(keyQueue.begin() + static_cast<std::ptrdiff_t>(keyHead));
    if (const PointerArea* area = PointerAreaAt(point.x, point.y)) {
      QueuedInput keys[kMaxPointerKeys];
      for (int i = 0; i < area->count; ++i) keys[i] = {area->keys[i], false, 0, 0};
      keyQueue.insert(keyQueue.begin() + static_cast<std::ptrdiff_t>(keyHead), keys,
                      keys + area->count);
    }
  }
}

}  // namespace

namespace platform_internal {

std::uint8_t PopKey() {
  const std::uint8_t code = keyQueue[keyHead++].code;
  if (keyHead == keyQueue.size()) {
    keyQueue.clear();
    keyHead = 0;
  }
  return code;
}

bool KeyWaiting() {
  ResolvePointers();
  return keyHead < keyQueue.size();
}

void ResetInput() {
  keyQueue.clear();
  keyHead = 0;
  quitRequested = false;
  readingText = false;
}

}  // namespace platform_internal

void PlatformPushKey(std::uint8_t code) {
  if (!quitRequested) keyQueue.push_back({code, false, 0, 0});
}

void PlatformPushExtendedKey(std::uint8_t scanCode) {
  if (quitRequested) return;
  PlatformPushKey(0);
  PlatformPushKey(scanCode);
}

void PlatformPushPointer(int x, int y) {
  if (quitRequested || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  keyQueue.push_back({0, true, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}

void PlatformPushTyped(char32_t character) {
  const int code = codepage::FromUnicode(character);
  if (code >= 32) PlatformPushKey(static_cast<std::uint8_t>(code));
}

void PlatformRequestQuit() {
  quitRequested = true;
  keyQueue.clear();
  keyHead = 0;
}

bool QuitRequested() { return quitRequested; }

void BeginTextEntry(std::string_view typed, NameFor what) {
  if (readingText) return;
  readingText = true;
  CurrentDevice().TextEntry(true, typed, what);
}

void EndTextEntry() {
  if (!readingText) return;
  readingText = false;
  CurrentDevice().TextEntry(false, {}, NameFor::kHallOfFame);
}
