#include "devices/desktop/sdl_audio.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kAudioRate = 44100;
// 10 ms a buffer: a whole number of milliseconds, so drivers that pace themselves by
// sleeping (SDL's dummy and disk drivers) take samples at the rate they claim.
constexpr int kAudioBufferSamples = kAudioRate / 100;
// Silence this long after a tone closes the device.
constexpr std::uint64_t kIdleCloseMicros = 1000000;
// An idle device whose last tone has not faded out yet is looked at again this soon.
constexpr std::uint64_t kIdleRetryMicros = 100000;
#ifdef _WIN32
// Windows tells of new sound devices without polling, and starting its audio service
// takes a while: the subsystem starts with the title and stays up.
constexpr bool kSubsystemStays = true;
#else
// Starting the subsystem along with the device costs a few milliseconds (PulseAudio,
// ALSA), while ALSA's driver polls for new cards ten times a second as long as it is up.
constexpr bool kSubsystemStays = false;
#endif

}  // namespace

std::uint64_t MonotonicMicros() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

void SdlAudio::Prepare() {
  if (kSubsystemStays) StartSubsystem();
}

bool SdlAudio::StartSubsystem() {
  if (!subsystemUp_ && !audioFailed_) {
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    audioFailed_ = !subsystemUp_;
  }
  return subsystemUp_;
}

void SdlAudio::StopSubsystem() {
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
}

void SdlAudio::Close() {
  CloseDevice();
  StopSubsystem();
  sounding_ = false;
}

bool SdlAudio::OpenDevice() {
  if (audio_ != 0) return true;
  if (!StartSubsystem()) return false;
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
    // Without audio the tones are silent; nothing else changes.
    StopSubsystem();
    audioFailed_ = true;
    return false;
  }
  mixer_.emplace(obtained.freq, obtained.samples);
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlAudio::CloseDevice() {
  if (audio_ == 0) return;
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  mixer_.reset();
  if (!kSubsystemStays) StopSubsystem();
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_->Fill(reinterpret_cast<std::int16_t*>(stream),
                      length / static_cast<int>(sizeof(std::int16_t)), MonotonicMicros());
}

void SdlAudio::StartTone(int hz) {
  if (hz <= 0 || !OpenDevice()) return;
  // Stamped once the device is open, as the program goes on to time the tone: one
  // that waited for the opening starts that much late, and its stop moves with it.
  const std::uint64_t stamp = MonotonicMicros();
  SDL_LockAudioDevice(audio_);
  mixer_->Push(std::min(hz, kAudioRate / 2), stamp);
  SDL_UnlockAudioDevice(audio_);
  sounding_ = true;
}

void SdlAudio::StopTone(std::uint64_t agoMicros) {
  const std::uint64_t stamp = MonotonicMicros() - agoMicros;
  if (audio_ == 0 || !sounding_) return;
  SDL_LockAudioDevice(audio_);
  mixer_->Push(0, stamp);
  SDL_UnlockAudioDevice(audio_);
  sounding_ = false;
  idleSince_ = stamp;
}

std::uint64_t SdlAudio::IdleCloseDue() const {
  if (audio_ == 0 || sounding_) return UINT64_MAX;
  return idleSince_ + kIdleCloseMicros;
}

void SdlAudio::CloseWhenIdle(std::uint64_t now) {
  if (now < IdleCloseDue()) return;
  SDL_LockAudioDevice(audio_);
  const bool silent = mixer_->Silent();
  SDL_UnlockAudioDevice(audio_);
  if (silent) {
    CloseDevice();
  } else {
    idleSince_ = now - kIdleCloseMicros + kIdleRetryMicros;
  }
}
