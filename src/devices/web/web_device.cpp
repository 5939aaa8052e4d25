#include "devices/web/web_device.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gfx/framediff.h"
#include "gfx/text/codepage.h"

// Imports from library_kalvora.js. The ones that sleep are listed in ASYNCIFY_IMPORTS.
extern "C" {
int kalvora_open_display();
void kalvora_close_display();
void kalvora_present(const std::uint32_t* rgba, int x, int y, int width, int height);
int kalvora_next_input();
void kalvora_sleep(double ms, int wakeOnInput);
void kalvora_tone_start(int hz);
void kalvora_tone_stop(double dueMs);
void kalvora_console(const char* utf8, int length);
void kalvora_end(int code);
void kalvora_halt();
void kalvora_mount_storage();
void kalvora_sync_storage();
void kalvora_lock_storage(int exclusive);
void kalvora_unlock_storage();
void kalvora_text_entry(int active, const char32_t* typeable, int count, const char* typed,
                        int typedLength, int forPlayer);
void kalvora_speak(const char* utf8, int length, int assertive, int queued);
int kalvora_class_log();
}

namespace {

// How the page encodes an input event; anything else is a Unicode character. A
// pointer event carries its game pixel as x * 1024 + y.
constexpr int kPlainKey = 0x1000000;
constexpr int kExtendedKey = 0x2000000;
constexpr int kPointer = 0x4000000;

// A program that polls without ever waiting still lets the page breathe this often.
constexpr std::uint64_t kLongestBusyMicros = 100000;

class WebDevice final : public Device {
 public:
  bool OpenDisplay() override { return kalvora_open_display() != 0; }

  void CloseDisplay() override { kalvora_close_display(); }

  // Only the rows and columns that changed since the last frame are converted and put
  // on the canvas: a tap's cursor move is a few thousand pixels, not the whole frame.
  void Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) override {
    std::uint32_t rgba[16];
    for (int i = 0; i < 16; ++i)
      rgba[i] = 0xFF000000u | static_cast<std::uint32_t>(colours[i].b) << 16 |
                static_cast<std::uint32_t>(colours[i].g) << 8 | colours[i].r;
    FrameArea changed;
    if (shown_ && std::memcmp(rgba, rgba_, sizeof rgba_) == 0) {
      changed = ChangedArea(indices, indices_);
      if (changed.empty) return;
    }
    const int left = changed.left, top = changed.top, right = changed.right,
              bottom = changed.bottom;
    shown_ = true;
    std::memcpy(rgba_, rgba, sizeof rgba_);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const int n = y * kScreenWidth + x;
        indices_[n] = indices[n];
        pixels_[n] = rgba[indices[n] & 15];
      }
    }
    kalvora_present(pixels_, left, top, right - left + 1, bottom - top + 1);
  }

  std::uint64_t NowMicros() override {
    return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
  }

  void Wait(std::uint64_t deadline, bool wakeOnInput) override {
    TakeInput();
    if (InputWaiting() && wakeOnInput) return;
    const std::uint64_t now = NowMicros();
    if (deadline <= now) {
      if (now - lastSleep_ > kLongestBusyMicros) Sleep(0, false);
      return;
    }
    const double ms =
        deadline == kNoDeadline ? -1.0 : std::ceil(static_cast<double>(deadline - now) / 1000.0);
    Sleep(ms, wakeOnInput);
  }

  void StartTone(int hz) override { kalvora_tone_start(hz); }
  // Placed at the moment it was meant to end, not when the browser's timer got round
  // to waking the program: timers fire a few milliseconds late.
  void StopTone(std::uint64_t atMicros) override {
    kalvora_tone_stop(static_cast<double>(atMicros) / 1000.0);
  }

  // The page's live region carries the sentence to the pupil's own screen reader; one
  // that does not interrupt stays beside the one before it.
  void Speak(std::string_view utf8, bool interrupt, bool assertive) override {
    kalvora_speak(utf8.data(), static_cast<int>(utf8.size()), assertive ? 1 : 0, interrupt ? 0 : 1);
  }

  void WriteConsole(std::string_view utf8) override {
    kalvora_console(utf8.data(), static_cast<int>(utf8.size()));
  }

  // The page's text field keeps only what the game can type: the code page from 32 up;
  // it starts with the name the game starts from.
  void TextEntry(bool active, std::string_view typed, NameFor what) override {
    kalvora_text_entry(active ? 1 : 0, codepage::kUnicode.data() + 32, 256 - 32, typed.data(),
                       static_cast<int>(typed.size()), what == NameFor::kPlayer ? 1 : 0);
  }

  [[noreturn]] void Exit(int code) override {
    kalvora_end(code);
    for (;;) kalvora_halt();
  }

 private:
  void Sleep(double ms, bool wakeOnInput) {
    kalvora_sleep(ms, wakeOnInput ? 1 : 0);
    lastSleep_ = NowMicros();
    TakeInput();
  }

  // Keeps the page's queued input for the platform.
  void TakeInput() {
    for (int event; (event = kalvora_next_input()) >= 0;) {
      if (event & kPointer) {
        Receive(InputEvent::Point((event >> 10) & 0x3FF, event & 0x3FF));
      } else if (event & kPlainKey) {
        Receive(InputEvent::Key(static_cast<std::uint8_t>(event & 0xFF)));
      } else if (event & kExtendedKey) {
        Receive(InputEvent::Extended(static_cast<std::uint8_t>(event & 0xFF)));
      } else {
        Receive(InputEvent::Typed(static_cast<char32_t>(event)));
      }
    }
  }

  // When the program last gave the page its turn.
  std::uint64_t lastSleep_ = 0;
  // What the canvas shows: its colour indices, colours and pixels.
  bool shown_ = false;
  std::uint32_t rgba_[16] = {};
  std::uint8_t indices_[kScreenWidth * kScreenHeight] = {};
  std::uint32_t pixels_[kScreenWidth * kScreenHeight];
};

// Tabs of the page share one storage in IndexedDB: a lock of the browser's around
// each lock of the table, the folder read back from the storage once it is held, and
// every change written back at once.
class WebStorage final : public Storage {
 public:
  void FilesChanged() override { kalvora_sync_storage(); }
  void LockFiles(bool exclusive) override { kalvora_lock_storage(exclusive ? 1 : 0); }
  void UnlockFiles() override { kalvora_unlock_storage(); }
};

WebDevice webDevice;
WebStorage webStorage;

}  // namespace

Device* WebDeviceInstance() { return &webDevice; }

Storage* WebStorageInstance() { return &webStorage; }

void MountWebStorage() { kalvora_mount_storage(); }

bool PageKeepsClassLog() { return kalvora_class_log() != 0; }
