// A speaker over speech-dispatcher. libspeechd is loaded when the speaker is made, so
// the game starts and plays where it is missing.
#pragma once

#include <memory>
#include <string>

#include "devices/desktop/speaker.h"

struct SpeechDispatcherSettings {
  // The library to load.
  std::string library = "libspeechd.so.2";
  // The daemon's socket; empty for the user's own, started on demand as usual.
  std::string socketPath;
};

std::unique_ptr<Speaker> CreateSpeechDispatcherSpeaker(const SpeechDispatcherSettings& settings);
