// The desktop device: an SDL2 window, keyboard, audio and clock. SDL stays behind
// this header, so the program's entry does not see it.
#pragma once

#include "platform/device.h"

// The device the desktop program runs on, alive for the whole program.
Device* CreateDefaultDevice();
