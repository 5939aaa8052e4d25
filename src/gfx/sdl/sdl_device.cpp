// The desktop device on SDL2: a window that shows the 640 x 480 frame through a
// streaming texture, scaled crisply at 4:3; keys and text input as ReadKey codes; a
// square-wave tone from the audio callback; a monotonic clock.
#include "gfx/sdl/sdl_device.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "gfx/sdl/sdl_keys.h"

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
  bool CreateTexture();
  void Redraw();
  void UpdateScaling();
  void ToggleFullScreen();
  void OpenAudio();
  void CloseAudio();
  static void AudioCallback(void* self, Uint8* stream, int length);
  void FillAudio(std::int16_t* out, int samples);

  const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The last frame as texture pixels, kept to show it again after an expose or a
  // lost render device.
  std::vector<std::uint32_t> pixels_;
  bool framePresented_ = false;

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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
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
  window_ = SDL_CreateWindow(kWindowTitle, desktop.x, desktop.y, desktop.w, desktop.h,
                             SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE |
                                 SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_) {
    // A 640 x 480 frame that changes a few times a second needs no GPU: the software
    // renderer starts faster and costs less per frame than a GL context, which on a
    // machine without a GPU is itself emulated in software.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  pixels_.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u);
  if (!renderer_ || SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight) != 0 ||
      !CreateTexture()) {
    CloseDisplay();
    return false;
  }
  // Shown only now: a renderer may have to recreate the window, which would flash.
  SDL_ShowWindow(window_);
  UpdateScaling();
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  Redraw();
  return true;
}

bool SdlDevice::CreateTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidth * 4) == 0;
}

void SdlDevice::CloseDisplay() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_StopTextInput();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDevice::Present(const std::uint8_t* indices, const Rgb8 (&colours)[16]) {
  if (!texture_) return;
  std::uint32_t lookup[16];
  for (int i = 0; i < 16; ++i)
    lookup[i] = 0xFF000000u | static_cast<std::uint32_t>(colours[i].r) << 16 |
                static_cast<std::uint32_t>(colours[i].g) << 8 | colours[i].b;
  std::uint32_t* out = pixels_.data();
  const std::size_t count = pixels_.size();
  for (std::size_t i = 0; i < count; ++i) out[i] = lookup[indices[i] & 15];
  SDL_UpdateTexture(texture_, nullptr, out, kScreenWidth * 4);
  Redraw();
  framePresented_ = true;
}

void SdlDevice::Redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlDevice::UpdateScaling() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  SDL_RenderSetIntegerScale(renderer_, UseIntegerScale(width, height) ? SDL_TRUE : SDL_FALSE);
}

void SdlDevice::ToggleFullScreen() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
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
  UpdateScaling();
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
          UpdateScaling();
          Redraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          Redraw();
          break;
        default:
          break;
      }
      return false;
    case SDL_RENDER_TARGETS_RESET:
      SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidth * 4);
      Redraw();
      return false;
    case SDL_RENDER_DEVICE_RESET:
      if (CreateTexture()) Redraw();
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
  if (framePresented_) OpenAudio();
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
