// The desktop program: the game on the SDL device, in the folder its command line
// and the installation choose.
#include "devices/desktop/sdl_device.h"
#include "gfx/device.h"
#include "gfx/platform.h"
#include "gfx/playfolder.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  PlatformUseDevice(CreateDefaultDevice());
  if (const int exitCode = ChoosePlayFolder(argc, argv); exitCode >= 0) Halt(exitCode);
  RunProgram();
}
