// Shows the picture on an X11 window through a shared-memory image of our own, which
// the scaler draws into and which is put without waiting for the X server's answer at
// every frame as SDL's update does: that wait woke the program a second time each time
// the board's clock moved.
#pragma once

#include <SDL.h>

#include <cstdint>

class X11Present {
 public:
  X11Present() = default;
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;
  ~X11Present() { Detach(); }

  // Takes the window when it is on X11 with shared memory that the server can reach
  // and the window surface has the pixel layout of the window's visual: the image is
  // made of the surface's size and format. False otherwise (SDL's update serves).
  bool Attach(SDL_Window* window, const SDL_Surface* like);
  // Lets go of the X resources (the window's size changes or the window goes).
  void Detach();
  // The image as a surface to draw into, or nullptr while not attached.
  SDL_Surface* Canvas() const { return canvas_; }
  bool Fits(const SDL_Surface* surface) const {
    return canvas_ && canvas_->w == surface->w && canvas_->h == surface->h;
  }
  // Before the image is drawn into: the server may not have read the last one put yet.
  void BeforeDrawing();
  // Puts one area of the image on the window as one request, so that no other client
  // ever sees it half drawn.
  void Put(const SDL_Rect& area);

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
  void* gc_ = nullptr;
  void* image_ = nullptr;
  void* segment_ = nullptr;  // the XShmSegmentInfo
  SDL_Surface* canvas_ = nullptr;
  bool refused_ = false;  // the server could not reach our memory
  std::uint64_t lastPutMicros_ = 0;
};
