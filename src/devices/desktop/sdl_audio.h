// The desktop device's tones: the tone mixer behind SDL's audio callback. The device
// is open only while tones play: SDL keeps a paused device's thread running (it feeds
// silence), and some drivers keep a thread that looks for new sound cards ten times a
// second while the audio subsystem is up (ALSA's). So a second after the last tone the
// device is closed and, except on Windows, the subsystem let go, and the program
// sleeps; the next tone starts both again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "devices/desktop/tone_mixer.h"

// The monotonic clock of the desktop device, in microseconds: the tones' stamps and
// the audio callback's moments are read from it.
std::uint64_t MonotonicMicros();

class SdlAudio {
 public:
  // Once the first frame is up: where the audio subsystem stays up, it starts now,
  // while the player reads the title screen.
  void Prepare();
  void Close();
  void StartTone(int hz);
  // agoMicros: how long before now the tone was meant to end.
  void StopTone(std::uint64_t agoMicros);

  // When the device falls idle and should be closed, on MonotonicMicros; UINT64_MAX
  // while it is closed or a tone sounds.
  std::uint64_t IdleCloseDue() const;
  // Closes the device once that moment has come and the last tone has faded out.
  void CloseWhenIdle(std::uint64_t now);

 private:
  static void Callback(void* self, Uint8* stream, int length);
  bool StartSubsystem();
  void StopSubsystem();
  bool OpenDevice();
  void CloseDevice();

  // Once no sound card answered, every tone is silent and none asks again.
  bool audioFailed_ = false;
  bool subsystemUp_ = false;
  SDL_AudioDeviceID audio_ = 0;
  std::optional<ToneMixer> mixer_;  // for the device as it opened
  bool sounding_ = false;
  std::uint64_t idleSince_ = 0;
};
