#include "devices/desktop/sdl_x11_wait.h"

#if defined(KALVORA_X11_WAIT) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include "devices/desktop/sdl_audio.h"
#include "platform/device.h"

namespace {

// A knock from another thread ends the sleep: it is watched beside the connection.
const int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

Display* DisplayOf(void* display) { return static_cast<Display*>(display); }

}  // namespace

void X11Wait::Knock() {
  const std::uint64_t one = 1;
  if (wakeFd >= 0 && write(wakeFd, &one, sizeof one) < 0) return;
}

bool X11Wait::Attach(SDL_Window* window) {
  if (!looked_) {
    looked_ = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
      display_ = info.info.x11.display;
      fd_ = ConnectionNumber(DisplayOf(display_));
    }
  }
  return display_ != nullptr;
}

void X11Wait::Pumped() {
  mayHoldEvents_ = false;
  quietAt_ = MonotonicMicros();
}

bool X11Wait::EventsMayWait() {
  // A KeyPressed right after a sleep that ended by its time-out needs no second look.
  constexpr std::uint64_t kJustLookedMicros = 2000;
  // Xlib reads along with every flush and every answer it waits for, and moves the
  // events it found into its own queue: they are counted there.
  if (QLength(DisplayOf(display_)) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  if (mayHoldEvents_) {
    mayHoldEvents_ = false;
    quietAt_ = MonotonicMicros();
    return false;
  }
  if (MonotonicMicros() - quietAt_ < kJustLookedMicros) return false;
  pollfd connection{fd_, POLLIN, 0};
  if (poll(&connection, 1, 0) != 0) return true;
  quietAt_ = MonotonicMicros();
  return false;
}

bool X11Wait::SleepUntil(std::uint64_t until) {
  // Flushing also reads what the socket holds into Xlib's queue: events found there
  // would wait behind an empty socket until the next one came.
  if (XEventsQueued(DisplayOf(display_), QueuedAfterFlush) > 0) return true;
  timespec timeout{};
  const timespec* limit = nullptr;
  if (until != kNoDeadline) {
    const std::uint64_t now = MonotonicMicros();
    const std::uint64_t left = until > now ? until - now : 0;
    timeout.tv_sec = static_cast<time_t>(left / 1000000);
    timeout.tv_nsec = static_cast<long>(left % 1000000 * 1000);
    limit = &timeout;
  }
  pollfd watched[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // A signal (SDL makes SIGINT and SIGTERM a quit event) ends the sleep like input.
  if (ppoll(watched, wakeFd >= 0 ? 2 : 1, limit, nullptr) != 0) {
    std::uint64_t knocks;
    if (watched[1].revents && read(wakeFd, &knocks, sizeof knocks) < 0) return true;
    return true;
  }
  quietAt_ = MonotonicMicros();
  return false;
}

#else

void X11Wait::Knock() {}
bool X11Wait::Attach(SDL_Window*) { return false; }
void X11Wait::Pumped() {}
bool X11Wait::EventsMayWait() { return true; }
bool X11Wait::SleepUntil(std::uint64_t) { return true; }

#endif
