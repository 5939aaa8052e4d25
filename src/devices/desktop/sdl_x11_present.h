// Puts areas of the window's surface on an X11 window through a shared-memory image of
// our own, without waiting for the X server's answer at every frame as SDL's update
// does: that wait woke the program a second time each time the board's clock moved.
#pragma once

#include <SDL.h>

#include <cstdint>

class X11Present {
 public:
  X11Present() = default;
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;
  ~X11Present() { Detach(); }

  // Takes the window when it is on X11 with shared memory and the surface has the
  // pixel layout of the window's visual; false otherwise (SDL's update serves).
  bool Attach(SDL_Window* window, SDL_Surface* surface);
  // Lets go of the X resources (the surface is about to change or the window to go).
  void Detach();
  bool Attached() const { return image_ != nullptr; }
  // Copies one area of the surface to the shared image and puts it on the window as
  // one request, so no other client ever sees it half drawn.
  void Put(const SDL_Surface* surface, const SDL_Rect& area);

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
  void* gc_ = nullptr;
  void* image_ = nullptr;
  void* segment_ = nullptr;  // the XShmSegmentInfo
  std::uint64_t lastPutMicros_ = 0;
};
