#include "shell/shell.h"

#include "exercise/observer.h"
#include "exercise/playloop.h"
#include "exercise/practiceboard.h"
#include "exercise/practicememory.h"
#include "exercise/random.h"
#include "files/appendfile.h"
#include "gfx/text/codepage.h"
#include "halloffame/listscreen.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "shell/classlogfiles.h"
#include "shell/classlogsession.h"
#include "shell/fontfile.h"
#include "shell/practicefile.h"
#include "shell/titlescreen.h"
#include "shell/whoplays.h"
#include "speech/narrator.h"

namespace {

// The last key code read by the main menu; after an exercise it holds kNoKey.
std::uint8_t lastKey = 0;

// Speech on: the run's narrator. It watches every exercise and list, and the shell
// tells it its own screens.
void SpeakUtterance(const Utterance& u) { Speak(u.text, u.interrupt, u.assertive); }
Narrator speaking(SpeakUtterance);
Narrator* narrator = nullptr;

// Who watches every exercise and every list of this run.
ObserverList watchers;

constexpr std::uint8_t kKeyStart = '1';
constexpr std::uint8_t kKeyHallOfFame = '2';

// The name the entry gives every name entry to start from; none when empty.
PlayerName startName;

bool classLogAllowed = false;
classlog::Session classLog;

bool ClassLogIsOn() { return classLogAllowed && classlog::LogIsOn("."); }

// Practice: offered while the play folder holds gyakorlas.txt (read each time the title
// is drawn, so that a teacher's edit counts at once), or where the web page's link asks
// for it.
bool practiceAllowed = false;
KindMask practiceLinkKinds = 0;
bool practiceOffered = false;
KindMask practiceKinds = kAllKinds;
// The last reading of a file that was there, whose unreadable lines the console names
// at the end.
PracticeFileReading practiceFile;

void ReadPracticeChoice() {
  practiceOffered = false;
  practiceKinds = kAllKinds;
  if (practiceLinkKinds != 0) {
    practiceOffered = true;
    practiceKinds = practiceLinkKinds;
    return;
  }
  if (!practiceAllowed) return;
  PracticeFileReading reading = ReadPracticeFile(".");
  if (!reading.present) return;
  practiceOffered = true;
  practiceKinds = reading.plan.kinds;
  practiceFile = std::move(reading);
}

// What the pupil confused, for the practice boards to deal again: of this run, and with
// the class log on, of the rows already in it under the name given at "Ki játszik?".
// Another name starts the memory afresh from that name's rows. The log is read only
// while practice is offered: without practice nothing would use what it holds.
PracticeMemory practiceMemory;
std::vector<std::vector<int>> (*loggedConfusions)(std::string_view, std::string_view) = nullptr;
bool memoryNamed = false;
bool memorySeeded = false;
std::string memoryName;

void MemoryFor(const PlayerName& name) {
  const std::string utf8 = codepage::ToUtf8(name.chars, name.length);
  if (!memoryNamed || utf8 != memoryName) {
    practiceMemory = PracticeMemory{};
    memoryNamed = true;
    memorySeeded = false;
    memoryName = utf8;
  }
  if (memorySeeded || !practiceOffered) return;
  memorySeeded = true;
  std::string contents;
  if (loggedConfusions && appendfile::ReadWholeFile(classlog::LogPath(".").c_str(), contents) == 0)
    SeedFromLog(practiceMemory, loggedConfusions(contents, utf8));
}

// Every board's wrong picks go to the memory, a practice board's with what it dealt.
void Remember(const ExerciseResult& result) {
  for (const WrongPick& pick : result.wrongPicks)
    RecordWrongPick(practiceMemory, pick.firstKind, pick.secondKind);
  if (result.practice)
    EndPracticeBoard(practiceMemory, practiceBoard.dealt);
  else
    EndTimedBoard(practiceMemory);
}

// With the class log on, "Ki játszik?" first (Esc there goes back to the title without
// a board), and the log watches the board too.
void PlayFromMenu(bool practice) {
  const auto play = [practice](const ExerciseOptions& options) {
    Remember(practice
                 ? PlayPractice(options, practiceKinds, KindsDue(practiceMemory, practiceKinds))
                 : PlayExercise(options));
  };
  if (!ClassLogIsOn()) {
    play({&watchers, startName.length > 0 ? &startName : nullptr});
    return;
  }
  if (!AskWhoPlays(classLog.name, narrator)) return;
  MemoryFor(classLog.name);
  classlog::SessionObserver log(classLog);
  ObserverList logged = watchers;
  logged.Add(log);
  play({&logged, &classLog.name});
}

// The twelve recoloured registers, in the order they are set; indices 0, 12, 14 and
// 15 keep the mode's start colours.
struct PaletteSetting {
  std::int16_t colorRegister, red, green, blue;
};
constexpr PaletteSetting kGamePalette[] = {
    {56, 23, 17, 8}, {1, 0, 20, 0},   {2, 0, 15, 15},   {3, 53, 53, 33},
    {5, 60, 30, 0},  {4, 63, 0, 0},   {20, 0, 63, 0},   {7, 0, 43, 0},
    {57, 0, 0, 20},  {58, 0, 50, 50}, {59, 50, 25, 10}, {61, 20, 5, 5},
};

constexpr Text kBannerLines[] = {
    Cp(""),
    Cp("   Kalvora 2 - algebrai kifejezések (v.1999.4.22)"),
    Cp("   ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"),
    Cp("   Újraírták a Kalvora 2 fejlesztői, 2026"),
    Cp(""),
};

[[noreturn]] void StopWithLine(const Text& line) {
  WriteLine(line);
  Halt(0);
}

}  // namespace

void SetGamePalette() {
  for (const PaletteSetting& s : kGamePalette)
    SetRGBPalette(s.colorRegister, s.red, s.green, s.blue);
}

void StartUp() {
  if (RegisterBGIdriver() < 0) StopWithLine(Cp("Error !"));
  if (RegisterBGIfont() < 0) StopWithLine(Cp("Error !"));
  LoadBitmapFont();
  Randomize();
  std::int16_t driver = VGA;
  std::int16_t mode = VGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) {
    CloseGraph();
    StopWithLine(Cp("Hiba a grafika inicializálásánál !"));
  }
  SetGamePalette();
  LoadHallOfFame();
}

void RunMainMenu() {
  lastKey = 0;
  do {
    ClearDevice();
    ReadPracticeChoice();
    DrawTitleScreen(practiceOffered);
    if (narrator) narrator->TitleShown(practiceOffered);
    do {
      lastKey = ReadKey();
      if (lastKey == kKeyExtended) {
        const std::uint8_t scanCode = ReadKey();  // an extended key is dropped whole
        if (narrator) narrator->TitleKey(scanCode, practiceOffered);
      }
    } while (lastKey != kKeyEsc && lastKey != kKeyStart && lastKey != kKeyHallOfFame &&
             !(practiceOffered && lastKey == kKeyPractice));
    if (lastKey == kKeyStart || lastKey == kKeyPractice) {
      PlayFromMenu(lastKey == kKeyPractice);
      lastKey = kNoKey;  // the Esc that may have ended the exercise does not end the program
    } else if (lastKey == kKeyHallOfFame) {
      ShowHallOfFame(&watchers);
    }
    FlushKeyboard();
  } while (lastKey != kKeyEsc);
}

void ShutDown() {
  CloseGraph();
  for (const Text& line : kBannerLines) {
    WriteLine(line);
    // A file error still pending from start-up stops the program here.
    if (const std::int16_t error = IOResult(); error != 0) FatalIoError(error);
  }
  SaveHallOfFame();
  // Rows that could not be written were told nowhere during the game.
  if (const std::string line = classlog::FailureLine(classLog); !line.empty())
    WriteLine(CpRuntime(line));
  // So do the lines of gyakorlas.txt that the game could not read.
  for (const std::string& line : PracticeFileLines(practiceFile)) WriteLine(CpRuntime(line));
  FlushKeyboard();
}

void RunProgram(const ProgramOptions& options) {
  SetSavePolicy(options.savePolicy);
  SetInstalledFontFolder(options.installedFontFolder);
  speaking.Reset();
  narrator = options.speech ? &speaking : nullptr;
  watchers.Clear();
  if (narrator) watchers.Add(*narrator);
  if (options.observer) watchers.Add(*options.observer);
  startName = options.startName;
  classLogAllowed = options.classLog;
  classLog = classlog::Session{};
  practiceAllowed = options.practice;
  practiceLinkKinds = options.practiceLinkKinds;
  practiceFile = PracticeFileReading{};
  practiceMemory = PracticeMemory{};
  loggedConfusions = options.loggedConfusions;
  memoryNamed = false;
  memorySeeded = false;
  StartUp();
  RunMainMenu();
  ShutDown();
  Halt(0);
}
