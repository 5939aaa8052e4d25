// The desktop device's tones: a square wave from SDL's audio callback.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

class SdlAudio {
 public:
  // Opens the default audio device once; without one every tone is silent.
  void Open();
  void Close();
  void StartTone(int hz);
  void StopTone();

 private:
  static void Callback(void* self, Uint8* stream, int length);
  void Fill(std::int16_t* out, int samples);

  bool audioTried_ = false;
  SDL_AudioDeviceID audio_ = 0;
  int audioRate_ = 44100;
  std::atomic<int> toneHz_{0};
  // Owned by the audio thread.
  int playingHz_ = 0;
  int rampLevel_ = 0;
  double phase_ = 0.0;
};
