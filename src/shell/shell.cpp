#include "shell/shell.h"

#include "shell/classlogfiles.h"
#include "shell/classlogsession.h"
#include "exercise/observer.h"
#include "exercise/playloop.h"
#include "exercise/random.h"
#include "halloffame/listscreen.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "shell/fontfile.h"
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

// With the class log on, "Ki játszik?" first (Esc there goes back to the title without
// a board), and the log watches the board too.
void PlayFromMenu() {
  if (!ClassLogIsOn()) {
    PlayExercise({&watchers, startName.length > 0 ? &startName : nullptr});
    return;
  }
  if (!AskWhoPlays(classLog.name, narrator)) return;
  classlog::SessionObserver log(classLog);
  ObserverList logged = watchers;
  logged.Add(log);
  PlayExercise({&logged, &classLog.name});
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
    DrawTitleScreen();
    if (narrator) narrator->TitleShown();
    do {
      lastKey = ReadKey();
      if (lastKey == kKeyExtended) {
        const std::uint8_t scanCode = ReadKey();  // an extended key is dropped whole
        if (narrator) narrator->TitleKey(scanCode);
      }
    } while (lastKey != kKeyEsc && lastKey != kKeyStart && lastKey != kKeyHallOfFame);
    if (lastKey == kKeyStart) {
      PlayFromMenu();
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
  StartUp();
  RunMainMenu();
  ShutDown();
  Halt(0);
}
