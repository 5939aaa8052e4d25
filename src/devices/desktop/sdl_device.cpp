// The desktop device on SDL2: the window (sdl_video), the tones (sdl_audio), keys and
// text input as ReadKey codes, clicks and taps as points of the picture, a monotonic
// clock and the console.
#include "devices/desktop/sdl_device.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#ifndef _WIN32
#include <signal.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "devices/desktop/console.h"
#include "devices/desktop/sdl_audio.h"
#include "devices/desktop/sdl_keys.h"
#include "devices/desktop/sdl_video.h"
#include "devices/desktop/sdl_x11_wait.h"
#include "gfx/text/codepage.h"

static_assert(sdlkeys::kReturn == SDLK_RETURN && sdlkeys::kEscape == SDLK_ESCAPE &&
              sdlkeys::kBackspace == SDLK_BACKSPACE && sdlkeys::kTab == SDLK_TAB &&
              sdlkeys::kDelete == SDLK_DELETE);
static_assert(sdlkeys::kF1 == SDLK_F1 && sdlkeys::kF10 == SDLK_F10 && sdlkeys::kF11 == SDLK_F11);
static_assert(sdlkeys::kInsert == SDLK_INSERT && sdlkeys::kHome == SDLK_HOME &&
              sdlkeys::kPageUp == SDLK_PAGEUP && sdlkeys::kEnd == SDLK_END &&
              sdlkeys::kPageDown == SDLK_PAGEDOWN);
static_assert(sdlkeys::kRight == SDLK_RIGHT && sdlkeys::kLeft == SDLK_LEFT &&
              sdlkeys::kDown == SDLK_DOWN && sdlkeys::kUp == SDLK_UP);
static_assert(sdlkeys::kKpEnter == SDLK_KP_ENTER && sdlkeys::kKp1 == SDLK_KP_1 &&
              sdlkeys::kKp1 + 8 == SDLK_KP_9 && sdlkeys::kKp0 == SDLK_KP_0 &&
              sdlkeys::kKpPeriod == SDLK_KP_PERIOD);
static_assert(sdlkeys::kModShift == KMOD_SHIFT && sdlkeys::kModCtrl == KMOD_CTRL &&
              sdlkeys::kModAlt == KMOD_ALT && sdlkeys::kModGui == KMOD_GUI &&
              sdlkeys::kModNum == KMOD_NUM);

namespace {

// SDL turns SIGINT and SIGTERM into a quit; SIGHUP (the terminal closed, the session
// ended) and SIGQUIT end the game the same way. They are blocked before SDL starts any
// thread, and one thread of ours waits for them and pushes the quit, which also wakes
// a waiting main loop.
std::atomic<bool> endSignalled{false};

void WatchEndSignals() {
#ifndef _WIN32
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGQUIT);
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
  std::thread([set] {
    for (int signal; sigwait(&set, &signal) == 0;) {
      endSignalled = true;
      SDL_Event quit = {};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      // A main loop asleep on the X connection does not see SDL's queue.
      X11Wait::Knock();
    }
  }).detach();
#endif
}

class SdlDevice final : public Device {
 public:
  SdlDevice() { WatchEndSignals(); }
  bool OpenDisplay() override { return video_.Open(); }
  void CloseDisplay() override { video_.Close(); }
  void Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) override {
    video_.Present(indices, colours);
    x11_.FrameShown();
  }
  std::uint64_t NowMicros() override;
  void Wait(std::uint64_t deadline, bool wakeOnInput) override;
  void StartTone(int hz) override { audio_.StartTone(hz); }
  void StopTone(std::uint64_t atMicros) override { audio_.StopTone(NowMicros() - atMicros); }
  void WriteConsole(std::string_view utf8) override;
  [[noreturn]] void Exit(int code) override;

 private:
  bool HandleEvent(const SDL_Event& event);
  bool HandleKey(const SDL_KeyboardEvent& event);
  // Takes every waiting SDL event; true when one was input.
  bool Pump();
  void WaitWithSdl(std::uint64_t deadline, bool wakeOnInput);

  SdlVideo video_;
  SdlAudio audio_;
  X11Wait x11_;
};

// The tones' stamps and the audio callback read the same clock.
std::uint64_t SdlDevice::NowMicros() { return MonotonicMicros(); }

// Gives true when the event was input, kept for the platform layer.
bool SdlDevice::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Receive(InputEvent::Quit());
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) video_.MouseUsed();
      return false;
    case SDL_MOUSEBUTTONDOWN: {
      // Touch arrives as the mouse SDL makes of it: one tap, one press.
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      if (event.button.which != SDL_TOUCH_MOUSEID) video_.MouseUsed();
      int x = 0, y = 0;
      if (!video_.GamePixel(event.button.x, event.button.y, x, y)) return false;
      Receive(InputEvent::Point(x, y));
      return true;
    }
    case SDL_KEYDOWN:
      return HandleKey(event.key);
    case SDL_TEXTINPUT: {
      // Every character as typed; the platform keeps those of the code page.
      const std::string_view text = event.text.text;
      for (std::size_t i = 0; i < text.size();)
        Receive(InputEvent::Typed(codepage::DecodeUtf8(text, i)));
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        Receive(InputEvent::Quit());
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED)
        video_.Redraw();
      return false;
    default:
      return false;
  }
}

bool SdlDevice::HandleKey(const SDL_KeyboardEvent& event) {
  video_.KeyUsed();
  const SdlKeyCodes key = SdlKeyToCodes(event.keysym.sym, event.keysym.mod);
  if (key.toggleFullScreen) {
    if (!event.repeat) video_.ToggleFullScreen();
    return false;
  }
  if (key.count == 1) Receive(InputEvent::Key(key.codes[0]));
  if (key.count == 2) Receive(InputEvent::Extended(key.codes[1]));
  return key.count > 0;
}

bool SdlDevice::Pump() {
  SDL_Event event;
  bool delivered = false;
  while (SDL_PollEvent(&event)) delivered |= HandleEvent(event);
  x11_.Pumped();
  return delivered;
}

void SdlDevice::Wait(std::uint64_t deadline, bool wakeOnInput) {
  // Also when SDL had no event queue yet to take the quit.
  if (endSignalled.exchange(false)) {
    Receive(InputEvent::Quit());
    if (wakeOnInput) return;
  }
  if (!video_.IsOpen()) {
    // No display to take events from: only the time can pass.
    const std::uint64_t now = NowMicros();
    const std::uint64_t pause =
        deadline == kNoDeadline ? 10000 : deadline - std::min(deadline, now);
    std::this_thread::sleep_for(std::chrono::microseconds(std::min<std::uint64_t>(pause, 10000)));
    return;
  }
  if (video_.FramePresented()) {
    video_.EnterFullScreenOnce();
    audio_.Prepare();
  }
  if (!x11_.Attach(video_.Window())) return WaitWithSdl(deadline, wakeOnInput);
  bool delivered = x11_.EventsMayWait() && Pump();
  while (!(delivered && wakeOnInput)) {
    const std::uint64_t now = NowMicros();
    audio_.CloseWhenIdle(now);
    if (now >= deadline) return;
    if (x11_.SleepUntil(std::min(deadline, audio_.IdleCloseDue()))) delivered |= Pump();
  }
}

// Where the display is not X11: SDL's own wait, which may wake more often.
void SdlDevice::WaitWithSdl(std::uint64_t deadline, bool wakeOnInput) {
  bool delivered = Pump();
  while (!(delivered && wakeOnInput)) {
    const std::uint64_t now = NowMicros();
    audio_.CloseWhenIdle(now);
    if (now >= deadline) return;
    const std::uint64_t until = std::min(deadline, audio_.IdleCloseDue());
    int timeoutMs = -1;
    if (until != kNoDeadline) {
      // Rounded up: a timeout of 0 would only poll, and the loop would spin.
      timeoutMs = static_cast<int>(std::min<std::uint64_t>((until - now + 999) / 1000, INT_MAX));
    }
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeoutMs)) continue;
    delivered |= HandleEvent(event);
    delivered |= Pump();
  }
}

void SdlDevice::WriteConsole(std::string_view utf8) { ConsoleWrite(utf8); }

void SdlDevice::Exit(int code) {
  const bool presented = video_.FramePresented();
  video_.Close();
  audio_.Close();
  SDL_Quit();
  ConsoleFinish(code, presented);
  std::exit(code);
}

}  // namespace

Device* CreateDefaultDevice() {
  static SdlDevice device;
  return &device;
}
