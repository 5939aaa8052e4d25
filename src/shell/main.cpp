// The desktop program: the game on the SDL device.
#include "gfx/device.h"
#include "gfx/sdl/sdl_device.h"
#include "shell/shell.h"

int main() {
  PlatformUseDevice(CreateDefaultDevice());
  RunProgram();
}
