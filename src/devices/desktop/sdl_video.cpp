#include "devices/desktop/sdl_video.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "devices/desktop/sdl_keys.h"
#include "gfx/framediff.h"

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
  // The click that brings the window into focus counts: a pupil's first click on a
  // button must not be swallowed.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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
  x11_.Detach();
  if (staging_) SDL_FreeSurface(staging_);
  if (window_) SDL_DestroyWindow(window_);
  staging_ = nullptr;
  window_ = nullptr;
  layoutFor_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window's surface with the picture's place on it worked out; a new or resized
// surface gets a clear canvas (our shared image where the X server takes one, else
// the surface itself or a 32-bit copy of it) and the colours in the canvas's format.
SDL_Surface* SdlVideo::Target() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return nullptr;
  if (surface == layoutFor_ && surface->w == layoutWidth_ && surface->h == layoutHeight_)
    return surface;
  layoutFor_ = surface;
  layoutWidth_ = surface->w;
  layoutHeight_ = surface->h;
  Layout(surface->w, surface->h);
  if (!x11_.Fits(surface)) x11_.Attach(window_, surface);  // lets go of the old image first
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  if (!x11_.Canvas() && surface->format->BytesPerPixel != 4) {
    staging_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!staging_) return nullptr;
    SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
  }
  SDL_Surface* canvas = Canvas(surface);
  for (int i = 0; i < 16; ++i)
    lookup_[i] =
        SDL_MapRGB(canvas->format, shownColours_[i].r, shownColours_[i].g, shownColours_[i].b);
  // SDL's own surface is left untouched while our image serves: its memory is never
  // used then.
  x11_.BeforeDrawing();
  if (canvas != surface) SDL_FillRect(canvas, nullptr, 0);
  if (!x11_.Canvas()) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  wholeFrameDue_ = true;
  return surface;
}

// What the scaler draws into for this window surface.
SDL_Surface* SdlVideo::Canvas(SDL_Surface* surface) const {
  if (SDL_Surface* image = x11_.Canvas()) return image;
  return staging_ ? staging_ : surface;
}

// The picture's place and the scaler's maps for a surface of this size.
void SdlVideo::Layout(int width, int height) {
  layout_ = FitPicture(width, height);
  sourceColumn_.resize(static_cast<std::size_t>(layout_.width));
  sourceRow_.resize(static_cast<std::size_t>(layout_.height));
  for (int x = 0; x < layout_.width; ++x) sourceColumn_[x] = x * kScreenWidth / layout_.width;
  for (int y = 0; y < layout_.height; ++y) sourceRow_[y] = y * kScreenHeight / layout_.height;
  // Picture column x shows game column x * 640 / w: game column c starts at the
  // first x with x * 640 >= c * w.
  for (int c = 0; c <= kScreenWidth; ++c)
    firstColumn_[c] = (c * layout_.width + kScreenWidth - 1) / kScreenWidth;
  for (int r = 0; r <= kScreenHeight; ++r)
    firstRow_[r] = (r * layout_.height + kScreenHeight - 1) / kScreenHeight;
}

// The game pixels of an area, scaled nearest neighbour through the maps onto the
// surface; a picture row that shows the same game row as the one above is copied.
void SdlVideo::Scale(SDL_Surface* surface, const SDL_Rect& area) {
  SDL_Surface* out = Canvas(surface);
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
  const int x1 = firstColumn_[area.x], x2 = firstColumn_[area.x + area.w];
  const int y1 = firstRow_[area.y], y2 = firstRow_[area.y + area.h];
  auto* base = static_cast<std::uint8_t*>(out->pixels);
  for (int y = y1; y < y2; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + (layout_.y + y) * out->pitch) + layout_.x;
    if (y > y1 && sourceRow_[y] == sourceRow_[y - 1]) {
      const auto* above =
          reinterpret_cast<const std::uint32_t*>(base + (layout_.y + y - 1) * out->pitch) +
          layout_.x;
      std::memcpy(row + x1, above + x1, static_cast<std::size_t>(x2 - x1) * 4);
      continue;
    }
    const std::uint8_t* in = shownIndices_.data() + sourceRow_[y] * kScreenWidth;
    for (int x = x1; x < x2; ++x) row[x] = lookup_[in[sourceColumn_[x]] & 15];
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (out == staging_) {
    SDL_Rect rect{layout_.x + x1, layout_.y + y1, x2 - x1, y2 - y1};
    SDL_BlitSurface(staging_, &rect, surface, &rect);
  }
}

// Puts an area of the kept frame on the screen, scaled.
void SdlVideo::Show(const SDL_Rect& area) {
  SDL_Surface* surface = Target();
  if (!surface || layout_.width <= 0) return;
  const SDL_Rect from = wholeFrameDue_ ? SDL_Rect{0, 0, kScreenWidth, kScreenHeight} : area;
  wholeFrameDue_ = false;
  x11_.BeforeDrawing();
  Scale(surface, from);
  const bool whole = from.w == kScreenWidth && from.h == kScreenHeight;
  const SDL_Rect to =
      whole ? SDL_Rect{0, 0, surface->w, surface->h}
            : SDL_Rect{layout_.x + firstColumn_[from.x], layout_.y + firstRow_[from.y],
                       firstColumn_[from.x + from.w] - firstColumn_[from.x],
                       firstRow_[from.y + from.h] - firstRow_[from.y]};
  if (x11_.Canvas()) {
    x11_.Put(to);
  } else if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &to, 1);
  }
}

bool SdlVideo::GamePixel(int windowX, int windowY, int& gameX, int& gameY) const {
  if (!window_ || !layoutFor_) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  // Window coordinates to surface pixels (they differ on high-density screens).
  const int x = static_cast<int>(static_cast<long long>(windowX) * layoutWidth_ / w);
  const int y = static_cast<int>(static_cast<long long>(windowY) * layoutHeight_ / h);
  return GamePixelAt(layout_, x, y, gameX, gameY);
}

void SdlVideo::MouseUsed() {
  if (window_) SDL_ShowCursor(SDL_ENABLE);
}

void SdlVideo::KeyUsed() {
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) SDL_ShowCursor(SDL_DISABLE);
}

void SdlVideo::Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) {
  if (!window_ || !Target()) return;
  framePresented_ = true;
  // Only the rows and columns that changed since the last frame are converted and
  // copied: a cursor move touches a few thousand pixels, not the whole window.
  const bool newColours = std::memcmp(colours, shownColours_, sizeof shownColours_) != 0;
  FrameArea changed;
  if (!newColours) {
    changed = ChangedArea(indices, shownIndices_.data());
    if (changed.empty) return;  // nothing changed
  } else {
    std::memcpy(shownColours_, colours, sizeof shownColours_);
    const SDL_PixelFormat* format = Canvas(Target())->format;
    for (int i = 0; i < 16; ++i)
      lookup_[i] = SDL_MapRGB(format, colours[i].r, colours[i].g, colours[i].b);
  }
  const int left = changed.left, top = changed.top, right = changed.right, bottom = changed.bottom;
  const SDL_Rect area{left, top, right - left + 1, bottom - top + 1};
  for (int y = top; y <= bottom; ++y)
    std::memcpy(shownIndices_.data() + y * kScreenWidth + left, indices + y * kScreenWidth + left,
                static_cast<std::size_t>(area.w));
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
