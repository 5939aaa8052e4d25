// The desktop program: the game on the SDL device, in the folder its command line
// and the installation choose.
#include "devices/desktop/playfolder.h"
#include "devices/desktop/sdl_device.h"
#include "platform/platform.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  PlatformUseDevice(CreateDefaultDevice());
  ProgramOptions options;
  if (const int exitCode = ChoosePlayFolder(argc, argv, options); exitCode >= 0) Halt(exitCode);
  RunProgram(options);
}
