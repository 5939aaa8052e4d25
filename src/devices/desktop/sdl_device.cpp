// The desktop device on SDL2: the window (sdl_video), the tones (sdl_audio), keys and
// text input as ReadKey codes, clicks and taps as points of the picture, a monotonic
// clock and the console.
#include "devices/desktop/sdl_device.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#ifndef _WIN32
#include <SDL_syswm.h>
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

#if defined(KALVORA_X11_WAIT) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>
#define KALVORA_SLEEP_ON_X11 1
#endif

#include "devices/desktop/sdl_audio.h"
#include "devices/desktop/sdl_keys.h"
#include "devices/desktop/sdl_video.h"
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
#ifdef KALVORA_SLEEP_ON_X11
// The main loop sleeps on the X connection, where a pushed event does not reach it:
// the watcher knocks here too.
const int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif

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
#ifdef KALVORA_SLEEP_ON_X11
      const std::uint64_t one = 1;
      if (wakeFd >= 0 && write(wakeFd, &one, sizeof one) < 0) continue;
#endif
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
    // Showing a frame reads the X connection (Xlib reads along with every flush and
    // every answer it waits for): events found then wait in Xlib's queue, not in the
    // socket.
    xMayHoldEvents_ = true;
  }
  std::uint64_t NowMicros() override;
  void Wait(std::uint64_t deadline, bool wakeOnInput) override;
  void StartTone(int hz) override { audio_.StartTone(hz); }
  void StopTone(std::uint64_t atMicros) override { audio_.StopTone(NowMicros() - atMicros); }
  void WriteConsole(std::string_view utf8) override;
  [[noreturn]] void Exit(int code) override;

 private:
  bool HandleEvent(const SDL_Event& event);
  // Takes every waiting SDL event; true when one was input.
  bool Pump();
  void WaitWithSdl(std::uint64_t deadline, bool wakeOnInput);
#ifdef KALVORA_SLEEP_ON_X11
  bool FindXConnection();
  bool XEventsMayWait();
  bool SleepOnXConnection(std::uint64_t until);

  Display* xDisplay_ = nullptr;
  int xFd_ = -1;
  bool xLooked_ = false;
  // When the connection was last found without events, and whether SDL may have
  // read from it since.
  std::uint64_t xQuietAt_ = 0;
#endif
  bool xMayHoldEvents_ = true;

  SdlVideo video_;
  SdlAudio audio_;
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
    case SDL_KEYDOWN: {
      video_.KeyUsed();
      const SdlKeyCodes key = SdlKeyToCodes(event.key.keysym.sym, event.key.keysym.mod);
      if (key.toggleFullScreen) {
        if (!event.key.repeat) video_.ToggleFullScreen();
        return false;
      }
      if (key.count == 1) Receive(InputEvent::Key(key.codes[0]));
      if (key.count == 2) Receive(InputEvent::Extended(key.codes[1]));
      return key.count > 0;
    }
    case SDL_TEXTINPUT: {
      const std::string_view text = event.text.text;
      for (std::size_t i = 0; i < text.size();)
        Receive(InputEvent::Typed(codepage::DecodeUtf8(text, i)));
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Receive(InputEvent::Quit());
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          video_.Redraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          video_.Redraw();
          break;
        default:
          break;
      }
      return false;
    default:
      return false;
  }
}

bool SdlDevice::Pump() {
  SDL_Event event;
  bool delivered = false;
  while (SDL_PollEvent(&event)) delivered |= HandleEvent(event);
  xMayHoldEvents_ = false;
#ifdef KALVORA_SLEEP_ON_X11
  xQuietAt_ = NowMicros();
#endif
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
#ifdef KALVORA_SLEEP_ON_X11
  if (!FindXConnection()) return WaitWithSdl(deadline, wakeOnInput);
  bool delivered = XEventsMayWait() && Pump();
  while (!(delivered && wakeOnInput)) {
    const std::uint64_t now = NowMicros();
    audio_.CloseWhenIdle(now);
    if (now >= deadline) return;
    if (SleepOnXConnection(std::min(deadline, audio_.IdleCloseDue()))) delivered |= Pump();
  }
#else
  WaitWithSdl(deadline, wakeOnInput);
#endif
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

#ifdef KALVORA_SLEEP_ON_X11
// SDL reads the display connection only when asked to; sleeping on its socket
// ourselves wakes for X events and for nothing else (SDL's own wait looks at the
// socket again and again at every wake).
bool SdlDevice::FindXConnection() {
  if (!xLooked_) {
    xLooked_ = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(video_.Window(), &info) && info.subsystem == SDL_SYSWM_X11) {
      xDisplay_ = info.info.x11.display;
      xFd_ = ConnectionNumber(xDisplay_);
    }
  }
  return xDisplay_ != nullptr;
}

// Whether SDL has events to hand out, without reading an empty socket: Xlib's queue,
// then the socket itself, unless it was found empty a moment ago.
bool SdlDevice::XEventsMayWait() {
  // A KeyPressed right after a sleep that ended by its time-out needs no second look.
  constexpr std::uint64_t kJustLookedMicros = 2000;
  // Xlib reads along with every flush and every answer it waits for, and moves the
  // events it found into its own queue: they are counted there.
  if (QLength(xDisplay_) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  if (xMayHoldEvents_) {
    xMayHoldEvents_ = false;
    xQuietAt_ = NowMicros();
    return false;
  }
  if (NowMicros() - xQuietAt_ < kJustLookedMicros) return false;
  pollfd connection{xFd_, POLLIN, 0};
  if (poll(&connection, 1, 0) != 0) return true;
  xQuietAt_ = NowMicros();
  return false;
}

// Sleeps until the connection has something to read, a signal comes or `until`;
// true unless the time ran out.
bool SdlDevice::SleepOnXConnection(std::uint64_t until) {
  // Flushing also reads what the socket holds into Xlib's queue: events found there
  // would wait behind an empty socket until the next one came.
  if (XEventsQueued(xDisplay_, QueuedAfterFlush) > 0) return true;
  timespec timeout{};
  const timespec* limit = nullptr;
  if (until != kNoDeadline) {
    const std::uint64_t now = NowMicros();
    const std::uint64_t left = until > now ? until - now : 0;
    timeout.tv_sec = static_cast<time_t>(left / 1000000);
    timeout.tv_nsec = static_cast<long>(left % 1000000 * 1000);
    limit = &timeout;
  }
  pollfd watched[2] = {{xFd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // A signal (SDL makes SIGINT and SIGTERM a quit event) ends the sleep like input.
  if (ppoll(watched, wakeFd >= 0 ? 2 : 1, limit, nullptr) != 0) {
    std::uint64_t knocks;
    if (watched[1].revents && read(wakeFd, &knocks, sizeof knocks) < 0) return true;
    return true;
  }
  xQuietAt_ = NowMicros();
  return false;
}
#endif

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
