#include "devices/desktop/sdl_video.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "devices/desktop/sdl_keys.h"

namespace {

constexpr char kWindowTitle[] = "Kalvora 2 - algebrai kifejezések";

// SDL falls back to drivers that draw into memory when no real display answers; the
// player would see nothing, so that counts as no display unless asked for by name.
bool ShowsAnything() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return requested && name == requested;
}

}  // namespace

bool SdlVideo::Open() {
  if (window_) return true;
  SDL_SetMainReady();
  // The window's own surface, not a GL texture behind it, takes the software frames.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A player who leaves the game alone gets the desktop's screen saver as usual.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kalvora 2");
#ifdef SDL_HINT_APP_NAME
  SDL_SetHint(SDL_HINT_APP_NAME, "Kalvora 2");
#endif
#ifdef _WIN32
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON, "1");  // the exe's own icon
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!ShowsAnything()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  // The window covers the desktop from the start, so that full screen holds even
  // where no window manager acts on the request (a bare X server).
  SDL_Rect desktop{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayBounds(0, &desktop);
  // Full screen proper follows once the title is up: asking for it at creation makes
  // SDL wait for the window manager's answer (a tenth of a second, or all of it
  // where there is none) before anything can be shown.
  window_ = SDL_CreateWindow(
      kWindowTitle, desktop.x, desktop.y, desktop.w, desktop.h,
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  fullScreenPending_ = true;
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  shownIndices_.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  SDL_ShowWindow(window_);
  if (!Target()) {
    Close();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  Redraw();
  return true;
}

void SdlVideo::Close() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_StopTextInput();
  if (frame_) SDL_FreeSurface(frame_);
  if (window_) SDL_DestroyWindow(window_);
  frame_ = nullptr;
  window_ = nullptr;
  layoutFor_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window's surface with the frame's place on it worked out; a new or resized
// surface is cleared to black and the kept frame made in its pixel format.
SDL_Surface* SdlVideo::Target() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return nullptr;
  if (surface == layoutFor_ && surface->w == layoutWidth_ && surface->h == layoutHeight_)
    return surface;
  layoutFor_ = surface;
  layoutWidth_ = surface->w;
  layoutHeight_ = surface->h;
  if (UseIntegerScale(surface->w, surface->h)) {
    scale_ = std::max(1, std::min(surface->w / kScreenWidth, surface->h / kScreenHeight));
    target_ = {(surface->w - kScreenWidth * scale_) / 2, (surface->h - kScreenHeight * scale_) / 2,
               kScreenWidth * scale_, kScreenHeight * scale_};
  } else {
    scale_ = 0;
    const int width = std::min(surface->w, surface->h * 4 / 3);
    const int height = width * 3 / 4;
    target_ = {(surface->w - width) / 2, (surface->h - height) / 2, width, height};
  }
  if (!frame_ || frame_->format->format != surface->format->format) {
    if (frame_) SDL_FreeSurface(frame_);
    frame_ =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, surface->format->format);
    if (!frame_) return nullptr;
    SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
    for (int i = 0; i < 16; ++i)
      lookup_[i] =
          SDL_MapRGB(frame_->format, shownColours_[i].r, shownColours_[i].g, shownColours_[i].b);
    indices_ = shownIndices_.data();
    Convert({0, 0, kScreenWidth, kScreenHeight});
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  wholeFrameDue_ = true;
  return surface;
}

// Colour indices of indices_ to the kept frame's pixels, in one area.
void SdlVideo::Convert(const SDL_Rect& area) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    const std::uint8_t* in = indices_ + y * kScreenWidth;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame_->pixels) +
                                                 y * frame_->pitch);
    for (int x = area.x; x < area.x + area.w; ++x) out[x] = lookup_[in[x] & 15];
  }
}

// Copies an area of the kept frame to the window, scaled, and puts it on the screen.
void SdlVideo::Show(const SDL_Rect& area) {
  SDL_Surface* surface = Target();
  if (!surface || !frame_) return;
  SDL_Rect from = wholeFrameDue_ ? SDL_Rect{0, 0, kScreenWidth, kScreenHeight} : area;
  wholeFrameDue_ = false;
  SDL_Rect to = target_;
  if (scale_ > 0) {
    to = {target_.x + from.x * scale_, target_.y + from.y * scale_, from.w * scale_,
          from.h * scale_};
  } else {
    from = {0, 0, kScreenWidth, kScreenHeight};
  }
  const bool whole = from.w == kScreenWidth && from.h == kScreenHeight;
  if (scale_ == 1) {
    SDL_BlitSurface(frame_, &from, surface, &to);
  } else {
    SDL_BlitScaled(frame_, &from, surface, &to);  // nearest neighbour
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &to, 1);
  }
}

void SdlVideo::Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) {
  if (!window_ || !Target()) return;
  framePresented_ = true;
  // Only the rows and columns that changed since the last frame are converted and
  // copied: a cursor move touches a few thousand pixels, not the whole window.
  const bool newColours = std::memcmp(colours, shownColours_, sizeof shownColours_) != 0;
  int top = 0, bottom = kScreenHeight - 1, left = 0, right = kScreenWidth - 1;
  if (!newColours) {
    const std::uint8_t* old = shownIndices_.data();
    auto rowDiffers = [&](int y) {
      return std::memcmp(indices + y * kScreenWidth, old + y * kScreenWidth, kScreenWidth) != 0;
    };
    while (top < kScreenHeight && !rowDiffers(top)) ++top;
    if (top == kScreenHeight) return;  // nothing changed
    while (!rowDiffers(bottom)) --bottom;
    left = kScreenWidth;
    right = -1;
    for (int y = top; y <= bottom; ++y) {
      const std::uint8_t* a = indices + y * kScreenWidth;
      const std::uint8_t* b = old + y * kScreenWidth;
      int x = 0;
      while (x < left && a[x] == b[x]) ++x;
      left = std::min(left, x);
      x = kScreenWidth - 1;
      while (x > right && a[x] == b[x]) --x;
      right = std::max(right, x);
    }
  } else {
    std::memcpy(shownColours_, colours, sizeof shownColours_);
    for (int i = 0; i < 16; ++i)
      lookup_[i] = SDL_MapRGB(frame_->format, colours[i].r, colours[i].g, colours[i].b);
  }
  const SDL_Rect area{left, top, right - left + 1, bottom - top + 1};
  for (int y = top; y <= bottom; ++y)
    std::memcpy(shownIndices_.data() + y * kScreenWidth + left, indices + y * kScreenWidth + left,
                static_cast<std::size_t>(area.w));
  indices_ = shownIndices_.data();
  Convert(area);
  Show(area);
}

void SdlVideo::Redraw() {
  layoutFor_ = nullptr;  // clears the window around the frame
  Show({0, 0, kScreenWidth, kScreenHeight});
}

void SdlVideo::EnterFullScreenOnce() {
  if (!fullScreenPending_) return;
  fullScreenPending_ = false;
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

void SdlVideo::ToggleFullScreen() {
  fullScreenPending_ = false;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    int scale = 1;
    SDL_Rect usable;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
      scale = WindowedScale(usable.w, usable.h);
    SDL_SetWindowSize(window_, kScreenWidth * scale, kScreenHeight * scale);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_ShowCursor(SDL_ENABLE);
  } else {
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) == 0) {
      SDL_SetWindowPosition(window_, desktop.x, desktop.y);
      SDL_SetWindowSize(window_, desktop.w, desktop.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);
  }
  Redraw();
}
