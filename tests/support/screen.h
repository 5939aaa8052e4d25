// A fresh screen for tests, benchmarks and fuzz targets: the platform from its start
// state with a device attached, graphics mode, the game's palette and the committed
// bitmap font; and the whole program run in-process on a device.
#pragma once

#include "platform/device.h"
#include "shell/shell.h"
#include "support/headless_device.h"

// The platform back to its start state with the device attached, no key read yet and
// no hall-of-fame file known.
void StartTestPlatform(Device& device);
// Graphics mode on top of StartTestPlatform. Gives false when graphics mode or the
// font could not be had.
bool StartTestScreen(HeadlessDevice& device);
// The platform back to its start state, with no device attached.
void StopTestScreen();
// Fills the program's bitmap font from assets/MYFONT.DAT without the loader.
bool LoadTestFont();

// Runs the whole program (start-up, menu, shutdown) on the device, in the current
// directory, from a fresh platform; gives the exit code. The device ends the program
// by throwing HeadlessExit from Exit.
int RunWholeProgram(Device& device, const ProgramOptions& options = {});
