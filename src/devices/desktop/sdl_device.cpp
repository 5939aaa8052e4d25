// The desktop device on SDL2: a window that shows the 640 x 480 frame on its own
// surface, scaled crisply at 4:3 by whole pixels and updated only where it changed; keys and text
// input as ReadKey codes; a square-wave tone from the audio callback; a monotonic clock.
#include "devices/desktop/sdl_device.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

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

#include "devices/desktop/sdl_keys.h"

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

constexpr char kWindowTitle[] = "Kalvora 2 - algebrai kifejezések";
constexpr int kAudioRate = 44100;
constexpr int kAudioBufferSamples = 512;  // about 12 ms: a 70 ms tone keeps its length
// A square wave is loud: a tenth of full scale is plenty.
constexpr int kToneAmplitude = 3200;
// A 2 ms rise and fall, so a tone starts and stops without a click.
constexpr int kToneRampSamples = kAudioRate / 500;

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

class SdlDevice final : public Device {
 public:
  bool OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) override;
  std::uint64_t NowMicros() override;
  void Wait(std::uint64_t deadline, bool wakeOnInput) override;
  void StartTone(int hz) override;
  void StopTone() override;
  void WriteConsole(std::string_view utf8) override;
  [[noreturn]] void Exit(int code) override;

 private:
  bool HandleEvent(const SDL_Event& event);
  SDL_Surface* Target();
  void Convert(const SDL_Rect& area);
  void Show(const SDL_Rect& area);
  void Redraw();
  void ToggleFullScreen();
  void OpenAudio();
  void EnterFullScreenOnce();
  void CloseAudio();
  static void AudioCallback(void* self, Uint8* stream, int length);
  void FillAudio(std::int16_t* out, int samples);

  const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();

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

  bool audioTried_ = false;
  SDL_AudioDeviceID audio_ = 0;
  int audioRate_ = kAudioRate;
  std::atomic<int> toneHz_{0};
  // Owned by the audio thread.
  int playingHz_ = 0;
  int rampLevel_ = 0;
  double phase_ = 0.0;
};

bool SdlDevice::OpenDisplay() {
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
    CloseDisplay();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  Redraw();
  return true;
}

void SdlDevice::CloseDisplay() {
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
SDL_Surface* SdlDevice::Target() {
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
void SdlDevice::Convert(const SDL_Rect& area) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    const std::uint8_t* in = indices_ + y * kScreenWidth;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame_->pixels) +
                                                 y * frame_->pitch);
    for (int x = area.x; x < area.x + area.w; ++x) out[x] = lookup_[in[x] & 15];
  }
}

// Copies an area of the kept frame to the window, scaled, and puts it on the screen.
void SdlDevice::Show(const SDL_Rect& area) {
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

void SdlDevice::Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) {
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

void SdlDevice::Redraw() {
  layoutFor_ = nullptr;  // clears the window around the frame
  Show({0, 0, kScreenWidth, kScreenHeight});
}

void SdlDevice::EnterFullScreenOnce() {
  if (!fullScreenPending_) return;
  fullScreenPending_ = false;
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

void SdlDevice::ToggleFullScreen() {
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

std::uint64_t SdlDevice::NowMicros() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - origin_)
                                        .count());
}

// Gives true when the event delivered input to the platform layer.
bool SdlDevice::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      PlatformRequestQuit();
      return true;
    case SDL_KEYDOWN: {
      const SdlKeyCodes key = SdlKeyToCodes(event.key.keysym.sym, event.key.keysym.mod);
      if (key.toggleFullScreen) {
        if (!event.key.repeat) ToggleFullScreen();
        return false;
      }
      if (key.count == 1) PlatformPushKey(key.codes[0]);
      if (key.count == 2) PlatformPushExtendedKey(key.codes[1]);
      return key.count > 0;
    }
    case SDL_TEXTINPUT:
      PlatformPushText(event.text.text);
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          PlatformRequestQuit();
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Redraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          Redraw();
          break;
        default:
          break;
      }
      return false;
    default:
      return false;
  }
}

void SdlDevice::Wait(std::uint64_t deadline, bool wakeOnInput) {
  if (!window_) {
    // No display to take events from: only the time can pass.
    const std::uint64_t now = NowMicros();
    const std::uint64_t pause =
        deadline == kNoDeadline ? 10000 : deadline - std::min(deadline, now);
    std::this_thread::sleep_for(std::chrono::microseconds(std::min<std::uint64_t>(pause, 10000)));
    return;
  }
  // Audio opens once the first frame is up: probing for a sound device can take a
  // tenth of a second, better spent while the player reads the title screen.
  if (framePresented_) {
    EnterFullScreenOnce();
    OpenAudio();
  }
  SDL_Event event;
  bool delivered = false;
  while (SDL_PollEvent(&event)) delivered |= HandleEvent(event);
  while (!(delivered && wakeOnInput)) {
    const std::uint64_t now = NowMicros();
    if (now >= deadline) return;
    int timeoutMs = -1;
    if (deadline != kNoDeadline) {
      // Rounded up: a timeout of 0 would only poll, and the loop would spin.
      timeoutMs = static_cast<int>(std::min<std::uint64_t>((deadline - now + 999) / 1000, INT_MAX));
    }
    if (!SDL_WaitEventTimeout(&event, timeoutMs)) continue;
    delivered |= HandleEvent(event);
    while (SDL_PollEvent(&event)) delivered |= HandleEvent(event);
  }
}

void SdlDevice::OpenAudio() {
  if (audioTried_) return;
  audioTried_ = true;
  // Without audio the tones are silent; nothing else changes.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = AudioCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  audioRate_ = obtained.freq;
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlDevice::CloseAudio() {
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlDevice::AudioCallback(void* self, Uint8* stream, int length) {
  static_cast<SdlDevice*>(self)->FillAudio(reinterpret_cast<std::int16_t*>(stream),
                                           length / static_cast<int>(sizeof(std::int16_t)));
}

void SdlDevice::FillAudio(std::int16_t* out, int samples) {
  const int wanted = toneHz_.load(std::memory_order_relaxed);
  // A stopped tone fades out at the pitch it had.
  if (wanted > 0) playingHz_ = wanted;
  const double step = static_cast<double>(playingHz_) / audioRate_;
  for (int i = 0; i < samples; ++i) {
    if (wanted > 0 && rampLevel_ < kToneRampSamples) ++rampLevel_;
    if (wanted == 0 && rampLevel_ > 0) --rampLevel_;
    if (rampLevel_ == 0) {
      out[i] = 0;
      phase_ = 0.0;
      continue;
    }
    phase_ += step;
    if (phase_ >= 1.0) phase_ -= 1.0;
    const int level = kToneAmplitude * rampLevel_ / kToneRampSamples;
    out[i] = static_cast<std::int16_t>(phase_ < 0.5 ? level : -level);
  }
}

void SdlDevice::StartTone(int hz) {
  OpenAudio();
  toneHz_.store(std::clamp(hz, 0, audioRate_ / 2), std::memory_order_relaxed);
}

void SdlDevice::StopTone() { toneHz_.store(0, std::memory_order_relaxed); }

void SdlDevice::WriteConsole(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void SdlDevice::Exit(int code) {
  CloseDisplay();
  CloseAudio();
  SDL_Quit();
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace

Device* CreateDefaultDevice() {
  static SdlDevice device;
  return &device;
}
