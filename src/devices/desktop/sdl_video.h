// The desktop device's window: the 640 x 480 frame on the window's own surface,
// scaled crisply at 4:3 and updated only where it changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "devices/desktop/sdl_x11_present.h"
#include "gfx/picture_layout.h"
#include "gfx/screen.h"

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
  // The game pixel under a point of the window (its own coordinates, as mouse events
  // give them); false outside the picture.
  bool GamePixel(int windowX, int windowY, int& gameX, int& gameY) const;
  // The mouse pointer shows while the mouse is used and hides at the next key in full
  // screen, so that it never stands over the picture of a keyboard player.
  void MouseUsed();
  void KeyUsed();
  SDL_Window* Window() const { return window_; }

 private:
  SDL_Surface* Target();
  SDL_Surface* Canvas(SDL_Surface* surface) const;
  void Layout(int width, int height);
  void Scale(SDL_Surface* surface, const SDL_Rect& area);
  void Show(const SDL_Rect& area);

  SDL_Window* window_ = nullptr;
  // The last frame's colour indices and colours, to find what a new frame changes and
  // to show it again after an expose or a resize; lookup_ holds the colours in the
  // window surface's pixel format.
  std::vector<std::uint8_t> shownIndices_;
  Rgb8 shownColours_[16] = {};
  std::uint32_t lookup_[16] = {};
  // Where the picture lands on the window surface, and the nearest-neighbour maps of
  // the scaler: the game column (row) each picture column (row) shows, and the first
  // picture column (row) of each game column (row), one more at the end.
  SDL_Surface* layoutFor_ = nullptr;
  int layoutWidth_ = 0;
  int layoutHeight_ = 0;
  PictureLayout layout_{0, 0, kScreenWidth, kScreenHeight, 1};
  std::vector<int> sourceColumn_;
  std::vector<int> sourceRow_;
  int firstColumn_[kScreenWidth + 1] = {};
  int firstRow_[kScreenHeight + 1] = {};
  // A 32-bit copy of the picture for window surfaces of another depth.
  SDL_Surface* staging_ = nullptr;
  bool wholeFrameDue_ = true;
  bool framePresented_ = false;
  bool fullScreenPending_ = false;
  X11Present x11_;
};
