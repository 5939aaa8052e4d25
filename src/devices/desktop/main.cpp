// The desktop program: the game on the SDL device.
#include "devices/desktop/sdl_device.h"
#include "gfx/device.h"
#include "shell/shell.h"

int main() {
  PlatformUseDevice(CreateDefaultDevice());
  RunProgram();
}
