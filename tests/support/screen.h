// A fresh screen for tests, benchmarks and fuzz targets: the platform from its start
// state, graphics mode on a headless device, the game's palette and the committed
// bitmap font.
#pragma once

#include "support/headless_device.h"

// Gives false when graphics mode or the font could not be had.
bool StartTestScreen(HeadlessDevice& device);
// The platform back to its start state, with no device attached.
void StopTestScreen();
// Fills the program's bitmap font from assets/MYFONT.DAT without the loader.
bool LoadTestFont();
