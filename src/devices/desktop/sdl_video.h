// The desktop device's window: the 640 x 480 frame on the window's own surface,
// scaled crisply at 4:3 and updated only where it changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gfx/device.h"

class SdlVideo {
 public:
  // Gives false when there is no display that a player would see.
  bool Open();
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  void Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]);
  // Shows the kept frame again, the window cleared around it (expose, resize).
  void Redraw();
  void ToggleFullScreen();
  // Full screen proper, asked for once the first frame is up.
  void EnterFullScreenOnce();
  bool FramePresented() const { return framePresented_; }

 private:
  SDL_Surface* Target();
  void Convert(const SDL_Rect& area);
  void Show(const SDL_Rect& area);

  SDL_Window* window_ = nullptr;
  // The last frame in the window surface's own pixel format, kept to show it again
  // after an expose or a resize, and its colour indices and colours, to find what a
  // new frame changes.
  SDL_Surface* frame_ = nullptr;
  std::vector<std::uint8_t> shownIndices_;
  Rgb8 shownColours_[16] = {};
  const std::uint8_t* indices_ = nullptr;
  std::uint32_t lookup_[16] = {};
  // Where the frame lands on the window surface: scale_ whole pixels per game pixel,
  // or 0 when the window is too small for one and the frame is squeezed.
  SDL_Surface* layoutFor_ = nullptr;
  int layoutWidth_ = 0;
  int layoutHeight_ = 0;
  SDL_Rect target_{0, 0, kScreenWidth, kScreenHeight};
  int scale_ = 1;
  // Set when the surface was cleared: the next copy covers the whole frame.
  bool wholeFrameDue_ = true;
  bool framePresented_ = false;
  bool fullScreenPending_ = false;
};
