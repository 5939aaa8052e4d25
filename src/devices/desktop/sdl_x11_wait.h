// The desktop device's sleep on the X connection itself. SDL reads the display
// connection only when asked to; sleeping on its socket wakes for X events and for
// nothing else (SDL's own wait looks at the socket again and again at every wake).
#pragma once

#include <SDL.h>

#include <cstdint>

class X11Wait {
 public:
  // Finds the window's X connection, looked for once; false where the display is not
  // X11 or the build has no X11 wait (SDL's own wait serves then).
  bool Attach(SDL_Window* window);
  // A frame was shown: that reads the X connection (Xlib reads along with every flush
  // and every answer it waits for), and events found then wait in Xlib's queue, not in
  // the socket.
  void FrameShown() { mayHoldEvents_ = true; }
  // SDL's queue was just emptied.
  void Pumped();
  // Whether SDL has events to hand out, without reading an empty socket: Xlib's queue,
  // then the socket itself, unless it was found empty a moment ago.
  bool EventsMayWait();
  // Sleeps until the connection has something to read, a knock comes or `until`
  // (microseconds on the device's clock, or kNoDeadline); true unless the time ran out.
  bool SleepUntil(std::uint64_t until);
  // Ends a sleep from another thread (the signal watcher's quit, which SDL queues
  // where the sleep does not see it). Safe from any thread.
  static void Knock();

 private:
  void* display_ = nullptr;
  int fd_ = -1;
  bool looked_ = false;
  bool mayHoldEvents_ = true;
  // When the connection was last found without events.
  std::uint64_t quietAt_ = 0;
};
