// Long random key storms in virtual time: hundreds of exercises, with the play loop's
// invariants checked every time the program waits for the next key, and the whole
// program (menu, exercises, name entry, list, shutdown) run again and again on one
// hall-of-fame file that must stay whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "exercise/board.h"
#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/playloop.h"
#include "exercise/random.h"
#include "exercise/result.h"
#include "exercise/stats.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kEnter = 13, kSpace = 32, kEsc = 27, kBackspace = 8;
constexpr std::uint8_t kCursorColour = 15;

// One step of a storm: keys (an extended key is 0 and its scan code), typed text, or
// the window closing, due some time after the step before it.
struct Step {
  enum Kind { Keys, Text, Quit } kind;
  std::vector<std::uint8_t> codes;
  std::string text;
  std::uint32_t afterMs;
};

class Storm {
 public:
  explicit Storm(unsigned seed) : random_(seed) {}

  // Keys of the play loop and a few it ignores, each a moment after the one before.
  void PlayKeys(int count) {
    for (int i = 0; i < count; ++i) {
      const int roll = Uniform(100);
      if (roll < 44)
        Extended(kArrows[Uniform(4)]);
      else if (roll < 74)
        Key(roll < 64 ? kEnter : kSpace);
      else if (roll < 80)
        Extended(kOtherScans[Uniform(std::size(kOtherScans))]);
      else if (roll < 86)
        Key(static_cast<std::uint8_t>('a' + Uniform(26)));
      else if (roll < 90)
        Key(static_cast<std::uint8_t>(128 + Uniform(128)));
      else
        Key(static_cast<std::uint8_t>(1 + Uniform(31)));  // control codes, Esc left out
    }
  }

  // A player hunting for pairs: a few arrows, then a pick, again and again, with a
  // stray key now and then.
  void Hunt(int picks) {
    for (int i = 0; i < picks; ++i) {
      for (int moves = 1 + Uniform(3); moves > 0; --moves) Extended(kArrows[Uniform(4)]);
      if (Uniform(10) == 0) PlayKeys(1);
      Key(Uniform(4) ? kEnter : kSpace);
    }
  }

  // A name as a player types it: letters, accents, a Backspace now and then, Enter.
  void Name() {
    const int letters = Uniform(26);
    for (int i = 0; i < letters; ++i) {
      const int roll = Uniform(10);
      if (roll < 6)
        Key(static_cast<std::uint8_t>((roll < 3 ? 'A' : 'a') + Uniform(26)));
      else if (roll < 8)
        Text(kAccented[Uniform(std::size(kAccented))]);
      else if (roll < 9)
        Key(kBackspace);
      else
        Extended(kArrows[Uniform(4)]);
    }
    Key(kEnter);
  }

  void Key(std::uint8_t code) { steps.push_back({Step::Keys, {code}, {}, Gap()}); }
  void Extended(std::uint8_t scan) { steps.push_back({Step::Keys, {0, scan}, {}, Gap()}); }
  void Text(const char* utf8) { steps.push_back({Step::Text, {}, utf8, Gap()}); }
  void Quit() { steps.push_back({Step::Quit, {}, {}, Gap()}); }
  int Uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::vector<Step> steps;

 private:
  // Mostly quick keys, some held-key bursts, now and then the player thinks.
  std::uint32_t Gap() {
    const int roll = Uniform(100);
    if (roll < 20) return 1 + static_cast<std::uint32_t>(Uniform(5));
    if (roll < 97) return 20 + static_cast<std::uint32_t>(Uniform(400));
    return 1000 + static_cast<std::uint32_t>(Uniform(4000));
  }

  static constexpr std::uint8_t kArrows[] = {72, 80, 75, 77};
  static constexpr std::uint8_t kOtherScans[] = {59, 60, 68, 71, 73, 79, 81, 82, 83, 27, 13, 0};
  static constexpr const char* kAccented[] = {"á", "é", "í", "ó", "ö", "ő", "ú", "ü", "ű",
                                              "Á", "É", "Í", "Ó", "Ö", "Ő", "Ú", "Ü", "Ű"};
  std::mt19937 random_;
};

void Load(HeadlessDevice& device, const std::vector<Step>& steps, std::size_t from) {
  for (std::size_t i = from; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.kind == Step::Keys && s.codes.size() == 1) device.Key(s.codes[0], s.afterMs);
    if (s.kind == Step::Keys && s.codes.size() == 2)
      device.Keys({s.codes[0], s.codes[1]}, s.afterMs);
    if (s.kind == Step::Text) device.Text(s.text, s.afterMs);
    if (s.kind == Step::Quit) device.Quit(s.afterMs);
  }
}

struct BoardCount {
  int selected = 0, matched = 0;
};

BoardCount CountCards() {
  BoardCount n;
  for (const auto& column : board.cells)
    for (const Card& card : column) {
      n.selected += card.state == Selected;
      n.matched += card.state == Matched;
    }
  return n;
}

// The cells whose cursor frame is white all round; and whether any other frame shows a
// white pixel.
std::vector<Cell> CursorCells(const std::uint8_t* frame, bool& strayWhite) {
  std::vector<Cell> cells;
  strayWhite = false;
  for (std::int16_t c = 0; c < kBoardColumns; ++c)
    for (std::int16_t r = 0; r < kBoardRows; ++r) {
      const Rect f = CursorFrame(c, r);
      int white = 0, all = 0;
      auto at = [&](int x, int y) {
        ++all;
        white += frame[y * kScreenWidth + x] == kCursorColour;
      };
      for (int x = f.x1; x <= f.x2; ++x) at(x, f.y1), at(x, f.y2);
      for (int y = f.y1 + 1; y < f.y2; ++y) at(f.x1, y), at(f.x2, y);
      if (white == all)
        cells.push_back({c, r});
      else if (white > 0)
        strayWhite = true;
    }
  return cells;
}

bool Sounding(const HeadlessDevice& device) {
  return !device.Tones().empty() && device.Tones().back().lengthMicros == 0;
}

bool InPlayLoop() {
  TimerHandler handler = nullptr;
  GetIntVec(0x1C, handler);
  return handler == TimerTick;
}

bool TableInOrder(const HallOfFame& table) {
  for (int place = 1; place < kPlaces; ++place) {
    const ScoreEntry& above = table.entries[place - 1];
    const ScoreEntry& below = table.entries[place];
    if (IsBetterResult({below.successPercent, below.elapsedSeconds},
                       {above.successPercent, above.elapsedSeconds}))
      return false;
  }
  for (const ScoreEntry& e : table.entries)
    if (e.playerName.length > kMaxNameLength) return false;
  return true;
}

// ---- The exercise alone, with its PlayState in view ------------------------------

class PlayLoopSoak : public GraphicsTest {};

TEST_F(PlayLoopSoak, HundredsOfExercisesKeepTheLoopsInvariantsAfterEveryKey) {
  // Boards from a seed of the test's own, so that a failing storm can be run again
  // exactly.
  SeededDraws draws(20240601);
  ScopedRandomSource boards(&draws);
  hallOfFame = DefaultHallOfFame();

  // Most exercises are given up with Esc after a few keys; some get keys enough to be
  // solved by chance, then a name and a key to close the list.
  Storm storm(77);
  for (int exercise = 0; exercise < 300; ++exercise) {
    if (storm.Uniform(10) < 8) {
      storm.PlayKeys(5 + storm.Uniform(40));
      storm.Key(kEsc);
    } else {
      storm.Hunt(400);
      storm.Name();
      storm.Key(' ');
      storm.Key(kEsc);  // gives up the board if it was not solved, else starts nothing
    }
  }
  Load(device, storm.steps, 0);

  PlayState play;
  bool inLoop = false;
  std::size_t tonesBefore = 0;
  int checks = 0;
  std::string broken;
  // The screen is scanned again only when a new frame was shown: the cursor frames
  // found on it stand until then.
  int scannedPresent = -1;
  std::vector<Cell> cursors;
  bool stray = false;
  device.onWait = [&] {
    if (!inLoop || !broken.empty()) return;
    ++checks;
    if (device.PresentCount() != scannedPresent) {
      scannedPresent = device.PresentCount();
      cursors = CursorCells(FrameBuffer(), stray);
      if (std::memcmp(device.LastFrame().data(), FrameBuffer(), kScreenWidth * kScreenHeight) != 0)
        broken = "the program waits on a frame the player does not see";
    }
    const BoardCount n = CountCards();
    const int judged = exerciseStats.goodAnswers + exerciseStats.wrongAnswers;
    const int tones = static_cast<int>(device.Tones().size() - tonesBefore);
    if (n.selected != play.selectedCount)
      broken = "selectedCount differs from the selected cards";
    else if (n.matched != 2 * play.pairsFound)
      broken = "matched cards are not twice pairsFound";
    else if (exerciseStats.goodAnswers != play.pairsFound)
      broken = "good answers differ from pairs";
    else if (play.selectedCount == 2 && !Sounding(device))
      broken = "two cards selected without a tone";
    else if (play.selectedCount > 2 || play.selectedCount < 0)
      broken = "selectedCount out of range";
    else if (cursors.size() != 1 || stray)
      broken = "not exactly one cursor frame on the screen";
    else if (!(cursors[0] == Cell{play.cursorColumn, play.cursorRow}))
      broken = "cursor frame elsewhere";
    // A tone sounds while its pick is judged, before the answer is counted.
    else if (tones != judged + (Sounding(device) ? 1 : 0))
      broken = "a judged pick without its tone";
  };

  int exercises = 0, solved = 0, entered = 0;
  while (!QuitRequested()) {
    tonesBefore = device.Tones().size();
    GenerateBoard();
    inLoop = true;
    PlayLoop(play);
    inLoop = false;
    StopClock();
    const bool qualifies =
        play.finished &&
        QualifiesForHallOfFame(
            hallOfFame, {SuccessPercent(exerciseStats.goodAnswers, exerciseStats.wrongAnswers),
                         exerciseStats.seconds});
    ShowExerciseResult(play, TakeResult(play));
    ASSERT_TRUE(broken.empty()) << broken << " in exercise " << exercises + 1;
    ++exercises;
    solved += play.finished;
    entered += qualifies;
    ASSERT_TRUE(TableInOrder(hallOfFame));
  }
  RecordProperty("exercises", exercises);
  std::printf("      %d exercises, %d solved, %d entered the table, %d checks, %.1f h of play\n",
              exercises, solved, entered, checks, static_cast<double>(device.Now()) / 3.6e9);
  EXPECT_GE(exercises, 300);
  EXPECT_GE(solved, 10) << "the storm should solve boards too";
  EXPECT_GE(entered, 5);
}

// ---- The whole program, again and again on one file -----------------------------

TEST(WholeProgramSoak, AKeyStormOverEveryScreenEndsInOrderAndKeepsTheFileWhole) {
  ScopedTempDir dir;
  CopyFontHere();
  SeededDraws draws(8128);
  ScopedRandomSource boards(&draws);

  // Blocks that start on the title screen: a look at the list, an exercise given up,
  // or a long one that may be solved and named. Esc on the title screen and the
  // window closing end a run; the next run starts where the storm stands.
  Storm storm(4242);
  for (int block = 0; block < 400; ++block) {
    const int roll = storm.Uniform(100);
    if (roll < 12) {
      storm.Key('2');
      storm.Key(static_cast<std::uint8_t>(storm.Uniform(2) ? ' ' : kEnter));
    } else if (roll < 80) {
      storm.Key('1');
      storm.PlayKeys(3 + storm.Uniform(30));
      storm.Key(kEsc);
    } else {
      storm.Key('1');
      storm.Hunt(400);
      storm.Name();
      storm.Key(' ');
      storm.Key(kEsc);
    }
    if (storm.Uniform(100) < 3) storm.Key(kEsc);  // the program ends if on the title
    if (storm.Uniform(100) < 2) storm.Quit();     // the window closes wherever it is
  }
  std::vector<std::uint64_t> due;  // when each step comes, from the storm's start
  std::uint64_t at = 0;
  for (const Step& s : storm.steps) due.push_back(at += s.afterMs * 1000ull);

  int runs = 0, exercises = 0, checks = 0;
  std::size_t next = 0;
  std::uint64_t runStart = 0;
  while (next < storm.steps.size()) {
    SCOPED_TRACE(testing::Message() << "run " << runs + 1 << " from step " << next);
    HeadlessDevice device;
    Load(device, storm.steps, next);
    bool wasInLoop = false;
    std::string broken;
    int scannedPresent = -1;
    std::vector<Cell> cursors;
    bool stray = false;
    device.onWait = [&] {
      ++checks;
      const bool inLoop = InPlayLoop();
      if (inLoop && !wasInLoop) ++exercises;
      wasInLoop = inLoop;
      if (!broken.empty()) return;
      if (!TableInOrder(hallOfFame)) broken = "the table lost its order";
      if (!inLoop) return;
      if (device.PresentCount() != scannedPresent) {
        scannedPresent = device.PresentCount();
        cursors = CursorCells(FrameBuffer(), stray);
      }
      const BoardCount n = CountCards();
      if (n.selected > (Sounding(device) ? 2 : 1))
        broken = "more cards selected than the loop allows";
      else if (n.matched != 2 * exerciseStats.goodAnswers)
        broken = "matched cards are not twice the pairs";
      else if (cursors.size() != 1 || stray)
        broken = "not exactly one cursor frame on the screen";
    };
    const int code = RunWholeProgram(device);
    ++runs;
    ASSERT_TRUE(broken.empty()) << broken;
    EXPECT_EQ(code, 0);
    ASSERT_EQ(device.Console(), kExpectedBanner);
    const std::vector<std::uint8_t> file = ReadFileBytes("kalvo2.dat");
    ASSERT_EQ(file.size(), static_cast<std::size_t>(kFileBytes));
    ASSERT_TRUE(TableInOrder(TableOf(file)));
    ASSERT_EQ(file, BytesOf(hallOfFame)) << "the table in memory did not reach the file";
    // The steps whose time came before the program ended were delivered.
    const std::uint64_t end = runStart + device.Now();
    const std::size_t before = next;
    while (next < storm.steps.size() && due[next] <= end) ++next;
    ASSERT_GT(next, before) << "a run that took no step";
    runStart = due[next - 1];
  }
  std::printf("      %d runs, %d exercises, %d checks\n", runs, exercises, checks);
  EXPECT_GE(runs, 10);
  EXPECT_GE(exercises, 300);
  const HallOfFame final = TableOf(ReadFileBytes("kalvo2.dat"));
  EXPECT_FALSE(SameEntry(final.entries[0], DefaultHallOfFame().entries[0]))
      << "no solved board entered the table";
}

}  // namespace
