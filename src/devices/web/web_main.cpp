// The browser program: the game on the web device, started once the stored hall of
// fame has been read back from IndexedDB.
#include <emscripten.h>
#include <emscripten/console.h>
#include <sys/stat.h>

#include <string>

#include "devices/web/web_device.h"
#include "files/storage.h"
#include "platform/platform.h"
#include "shell/practicefile.h"
#include "shell/shell.h"

// The value of ?gyakorlas in the page's address, written into the buffer as UTF-8
// (cut to its size): 1 when the address holds the parameter, 0 when not. Written into
// the program's own memory, so that the page needs no allocator of the module.
EM_JS(int, kalvora_practice_link, (char* value, int size), {
  var p = new URLSearchParams(location.search);
  if (!p.has('gyakorlas')) return 0;
  stringToUTF8(p.get('gyakorlas'), value, size);
  return 1;
});

namespace {

// The kinds a link to the page asks practice for: ?gyakorlas (all 16) or
// ?gyakorlas=1,2,4,9; none without the parameter. Items that are no kind are left out
// and named in one line of the browser's console.
KindMask KindsTheLinkAsksFor() {
  char value[256] = {};
  if (!kalvora_practice_link(value, static_cast<int>(sizeof value))) return 0;
  std::string line;
  const KindMask kinds = PracticeLinkKinds(value, line);
  if (!line.empty()) emscripten_console_warn(line.c_str());
  return kinds;
}

}  // namespace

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
  options.practiceLinkKinds = KindsTheLinkAsksFor();
  RunProgram(options);
}
