#include "devices/desktop/sdl_audio.h"

#include <algorithm>

namespace {

constexpr int kAudioRate = 44100;
constexpr int kAudioBufferSamples = 512;  // about 12 ms: a 70 ms tone keeps its length
// A square wave is loud: a tenth of full scale is plenty.
constexpr int kToneAmplitude = 3200;
// A 2 ms rise and fall, so a tone starts and stops without a click.
constexpr int kToneRampSamples = kAudioRate / 500;

}  // namespace

void SdlAudio::Open() {
  if (audioTried_) return;
  audioTried_ = true;
  // Without audio the tones are silent; nothing else changes.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = Callback;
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

void SdlAudio::Close() {
  audioTried_ = false;
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  static_cast<SdlAudio*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                     length / static_cast<int>(sizeof(std::int16_t)));
}

void SdlAudio::Fill(std::int16_t* out, int samples) {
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

void SdlAudio::StartTone(int hz) {
  Open();
  toneHz_.store(std::clamp(hz, 0, audioRate_ / 2), std::memory_order_relaxed);
}

void SdlAudio::StopTone() { toneHz_.store(0, std::memory_order_relaxed); }
