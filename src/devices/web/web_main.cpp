// The browser program: the game on the web device, started once the stored hall of
// fame has been read back from IndexedDB.
#include <emscripten.h>
#include <sys/stat.h>

#include "classlog/row.h"
#include "devices/web/web_device.h"
#include "files/appendfile.h"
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
  // The page always carries the sentences in its live region, for the pupil's own
  // screen reader; F1 and F2 are always heard there.
  options.speech = true;
  // Opened with ?naplo, the page keeps the class log in its stored folder, as the
  // desktop does in the play folder once turned on there.
  if (PageKeepsClassLog())
    options.classLog = appendfile::AppendLine(classlog::kLogFileName, "", classlog::kLogStart,
                                              appendfile::Missing::Create) == 0;
  RunProgram(options);
}
