// The browser program: the game on the web device, started once the stored hall of
// fame has been read back from IndexedDB.
#include <emscripten.h>
#include <sys/stat.h>

#include "devices/web/web_device.h"
#include "files/storage.h"
#include "platform/platform.h"
#include "shell/shell.h"

int main() {
  // Emscripten starts with a umask of 0777, which would create the table without any
  // permission bits: unreadable at the next start. Take the usual one.
  umask(022);
  PlatformUseDevice(WebDeviceInstance());
  UseStorage(WebStorageInstance());
  MountWebStorage();
  ProgramOptions options;
  // A browser tab is closed rather than left with Esc: keep each name at once.
  options.savePolicy = SavePolicy::AfterEveryNameEntry;
  RunProgram(options);
}
