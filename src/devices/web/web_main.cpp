// The browser program: the game on the web device, started once the stored hall of
// fame has been read back from IndexedDB.
#include <emscripten.h>
#include <emscripten/console.h>
#include <sys/stat.h>

#include <string>

#include "classlog/row.h"
#include "devices/web/web_device.h"
#include "files/appendfile.h"
#include "files/storage.h"
#include "gfx/text/codepage.h"
#include "platform/platform.h"
#include "shell/practicefile.h"
// The shell's options also bring the watcher of the play and the result it is told.
#include "shell/shell.h"

// Imports from library_kalvora.js: the learning platform the page found (page/scorm.js).
extern "C" {
// The learner's name as the name entry should start from it, made of the `typeable`
// characters, as UTF-8 into `utf8`: its length in bytes, or -1 outside a platform.
int kalvora_platform_learner(const char32_t* typeable, int count, char* utf8, int size);
// An ended exercise for the platform: its figures and its wrong picks, one a line, the
// two card texts of a pick apart by a tab.
void kalvora_exercise_ended(int solved, int practice, int good, int wrong, int percent, int seconds,
                            int hints, const char* picks, int length);
}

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

// In a learning platform every ended exercise goes to the page, which reports it.
class PlatformReport final : public ExerciseObserver {
 public:
  void Ended(const ExerciseResult& result) override {
    picks_.clear();
    for (const WrongPick& pick : result.wrongPicks) {
      picks_ += codepage::ToUtf8(pick.firstText.chars, pick.firstText.length);
      picks_ += '\t';
      picks_ += codepage::ToUtf8(pick.secondText.chars, pick.secondText.length);
      picks_ += '\n';
    }
    const PanelFigures& f = result.figures;
    kalvora_exercise_ended(result.solved ? 1 : 0, result.practice ? 1 : 0, f.good, f.wrong,
                           f.percent, f.seconds, f.hints, picks_.data(),
                           static_cast<int>(picks_.size()));
  }

 private:
  std::string picks_;
};

PlatformReport platformReport;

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
  // In a learning platform every exercise is reported to it, and the platform knows who
  // plays: its learner starts every name entry, and nobody is asked "Ki játszik?".
  char learner[4 * kMaxNameLength + 1];
  const int length = kalvora_platform_learner(codepage::kUnicode.data() + 32, 256 - 32, learner,
                                              static_cast<int>(sizeof learner));
  if (length >= 0) {
    options.observer = &platformReport;
    options.startName.Append(CpRuntime({learner, static_cast<std::size_t>(length)}));
  }
  // Opened with ?naplo (never in a platform), the page keeps the class log in its stored
  // folder, as the desktop does in the play folder once turned on there.
  if (PageKeepsClassLog())
    options.classLog = appendfile::AppendLine(classlog::kLogFileName, "", classlog::kLogStart,
                                              appendfile::Missing::Create) == 0;
  RunProgram(options);
}
