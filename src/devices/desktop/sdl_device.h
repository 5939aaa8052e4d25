// The desktop device: an SDL2 window, keyboard, audio and clock. SDL stays behind
// this header, so the program's entry does not see it.
#pragma once

#include <memory>

#include "devices/desktop/speaker.h"
#include "platform/device.h"

// The device the desktop program runs on, alive for the whole program.
Device* CreateDefaultDevice();
// Speech on: the device says its sentences through the speaker, and at the end of the
// run lets it finish and prints its notice, if any.
void SpeakThrough(std::unique_ptr<Speaker> speaker);
