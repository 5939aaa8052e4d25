// Practice through the whole program on the headless device: off, nothing of the game
// changes and "3" does nothing; on, the title's fourth button leads to a practice
// board without a clock, the hall of fame's file stays as it was, the class log gets
// its row and seeds what comes back; the teacher's file with lines the game cannot read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "classlog/logread.h"
#include "exercise/boardscreen.h"
#include "exercise/exercise_support.h"
#include "exercise/practiceboard.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "halloffame/halloffame_support.h"
#include "shell/classlogfiles.h"
#include "shell/practicefile.h"
#include "shell/shell.h"
#include "speech/feedback.h"
#include "speech/sentences.h"
#include "support/golden.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kEsc = 27, kExtended = 0, kF3 = 61;

// As the desktop's entry allows it, the class log (and its reader) as asked.
ProgramOptions PracticeAllowed(bool classLog = false) {
  ProgramOptions options;
  options.practice = true;
  options.classLog = classLog;
  if (classLog) options.loggedConfusions = classlog::ConfusedKindsOf;
  return options;
}

void TurnOn() {
  std::string console;
  ASSERT_EQ(TurnPracticeOn(".", console), 0);
}

void Write(const char* path, const std::string& text) {
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string Contents(const char* path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A frame shows the time's label, as a timed board's panel does.
bool ShowsTheClock(const std::vector<std::uint8_t>& frame) {
  return ShowsText(frame.data(), 340, 430, Cp("Idő:"), colour::kOrange, colour::kDarkGreen);
}

struct Seen {
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<ToneRecord> tones;
  std::string console;
};

// A timed board solved after a wrong pick, with "3" pressed on the title or not.
Seen PlayTimed(const ProgramOptions& options, bool pressThree) {
  SeededDraws draws(9);
  ScopedRandomSource boards(&draws);
  HeadlessDevice device;
  device.keepEveryFrame = true;
  if (pressThree)
    device.Key('3', 300);
  else
    device.Pause(300);
  device.Key('1', 300);
  PlayWhenDealt(device, WrongPickThenEveryPair, 200,
                [](HeadlessDevice& d) { d.Key(13, 1500).Key(' ', 1000).Key(kEsc, 1000); });
  EXPECT_EQ(RunWholeProgram(device, options), 0);
  EXPECT_TRUE(device.ScriptDone());
  return {device.Frames(), device.Tones(), device.Console()};
}

TEST(PracticeWholeProgram, OffTheTitleAndEveryFrameAreTheGamesOwnAndThreeDoesNothing) {
  Seen plain;
  {
    ScopedTempDir dir;
    CopyFontHere();
    plain = PlayTimed({}, false);
    ASSERT_FALSE(plain.frames.empty());
    EXPECT_TRUE(MatchesGoldenFrame("title", plain.frames.front().data()));
  }
  // Allowed without the teacher's file; the file without practice allowed (the web page
  // without its link).
  for (const bool fileThere : {false, true}) {
    SCOPED_TRACE(fileThere ? "the file, practice not allowed" : "allowed, no file");
    ScopedTempDir dir;
    CopyFontHere();
    if (fileThere) TurnOn();
    const Seen run = PlayTimed(fileThere ? ProgramOptions{} : PracticeAllowed(), true);
    EXPECT_TRUE(SameFrames(run.frames, plain.frames));
    EXPECT_TRUE(SameTones(run.tones, plain.tones));
    EXPECT_EQ(run.console, kExpectedBanner);
  }
}

// What the player does on each practice board of the run, in turn, told the board's
// pairs as soon as it is dealt.
using BoardScript = std::function<void(HeadlessDevice&, const Pairs&)>;

class ScriptEachBoard final : public ExerciseObserver {
 public:
  ScriptEachBoard(HeadlessDevice& device, std::vector<BoardScript> boards)
      : device_(device), boards_(std::move(boards)) {}
  void PracticeDealt(const Board& /*board*/) override {
    if (next_ < boards_.size()) boards_[next_++](device_, PracticePairsOf(practiceBoard));
  }

 private:
  HeadlessDevice& device_;
  std::vector<BoardScript> boards_;
  std::size_t next_ = 0;
};

// The plan's keys one every gapMs, then what `after` adds.
BoardScript Keys(PickPlan plan, std::function<void(HeadlessDevice&)> after = nullptr,
                 std::uint32_t gapMs = 700) {
  return [=](HeadlessDevice& d, const Pairs& pairs) {
    ScriptKeys(d, plan(pairs), gapMs);
    if (after) after(d);
  };
}

// The keys of the title (and of what comes before the first board), then the boards.
Seen PlayPractice(ProgramOptions options, std::function<void(HeadlessDevice&)> start,
                  std::vector<BoardScript> boards) {
  SeededDraws draws(4);
  ScopedRandomSource random(&draws);
  HeadlessDevice device;
  device.keepEveryFrame = true;
  start(device);
  ScriptEachBoard script(device, std::move(boards));
  options.observer = &script;
  EXPECT_EQ(RunWholeProgram(device, options), 0);
  EXPECT_TRUE(device.ScriptDone());
  return {device.Frames(), device.Tones(), device.Console()};
}

void PressThree(HeadlessDevice& d) { d.Key('3', 300); }

std::vector<std::uint8_t> WrongPickHintPair(const Pairs& pairs) {
  std::vector<std::uint8_t> keys;
  Cell cursor{0, 0};
  AppendPicks(keys, cursor, {pairs[0].first, pairs[1].first});
  AppendMoves(keys, cursor, pairs[2].first);
  keys.insert(keys.end(), {kExtended, kF3});
  AppendPicks(keys, cursor, {pairs[2].first, pairs[2].second});
  return keys;
}

TEST(PracticeWholeProgram, OnThreeStartsABoardWithoutAClockAndTheHallOfFameStaysAsItWas) {
  ScopedTempDir dir;
  CopyFontHere();
  TurnOn();
  WriteFileBytes("kalvo2.dat", BytesOf(DefaultHallOfFame()));
  struct stat before {};
  ASSERT_EQ(::stat("kalvo2.dat", &before), 0);
  const std::vector<std::uint8_t> bytesBefore = ReadFileBytes("kalvo2.dat");

  // A board given up, then one solved (with "3" again on the title) and its result.
  const Seen seen = PlayPractice(
      PracticeAllowed(), PressThree,
      {Keys(WrongPickHintPair, [](HeadlessDevice& d) { d.Key(kEsc, 1000).Key('3', 1000); }),
       Keys(
           WrongPickThenEveryPair, [](HeadlessDevice& d) { d.Key(' ', 3000).Key(kEsc, 1000); },
           200)});

  ASSERT_FALSE(seen.frames.empty());
  EXPECT_TRUE(MatchesGoldenFrame("practice_title", seen.frames.front().data()));
  bool explained = false, stepped = false;
  for (const auto& frame : seen.frames) {
    EXPECT_FALSE(ShowsTheClock(frame));
    // A wrong pick's counterexample; a pair's steps ("=" between them) in green.
    explained |= ShowsText(frame.data(), 8, 376, Cp("Nem egyenlők: ha a = "), colour::kWhite,
                           colour::kDarkGreen);
    int green = 0;
    for (int x = 8; x < 640; ++x) green += frame[384 * kScreenWidth + x] == colour::kGreen;
    stepped |= green > 0;
  }
  EXPECT_TRUE(explained);
  EXPECT_TRUE(stepped);
  // The low tone of each wrong pick and the high tone of each pair, as on a timed board.
  ASSERT_EQ(seen.tones.size(), 1u + 1u + 1u + 8u);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(seen.tones[i].hz, 150);
    EXPECT_EQ(seen.tones[i].lengthMicros, 300000u);
  }
  EXPECT_EQ(seen.tones[1].hz, 500);
  EXPECT_EQ(seen.tones[1].lengthMicros, 70000u);
  EXPECT_EQ(seen.console, kExpectedBanner);

  // Never ranked, never written: the file keeps its bytes and its time.
  struct stat after {};
  ASSERT_EQ(::stat("kalvo2.dat", &after), 0);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), bytesBefore);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(PracticeWholeProgram, AClickOnTheFourthButtonTapsOnTheCardsAndOnTheHintLinePlayAsKeysDo) {
  ScopedTempDir dir;
  CopyFontHere();
  TurnOn();
  int good = -1, hints = -1;
  const Seen seen = PlayPractice(
      PracticeAllowed(), [](HeadlessDevice& d) { d.Tap(320, 350, 300); },  // " 3  - Gyakorlás"
      {[&good, &hints](HeadlessDevice& d, const Pairs& pairs) {
        d.Tap(100, 45, 500);  // the second instruction line: the first card's hint, as F3
        for (const Cell c : {pairs[5].first, pairs[5].second}) {
          const Rect cell = CardCell(c.column, c.row);
          d.Tap((cell.x1 + cell.x2) / 2, (cell.y1 + cell.y2) / 2, 500);
        }
        d.Pause(500);
        d.onScriptDone = [&good, &hints] {
          good = exerciseStats.goodAnswers;
          hints = exerciseStats.hints;
        };
      }});
  EXPECT_EQ(good, 1);
  EXPECT_EQ(hints, 1);
  ASSERT_EQ(seen.tones.size(), 1u);
  EXPECT_EQ(seen.tones[0].hz, 500);
}

// The log on: "Ki játszik?" before the board, its rows, the seconds it took though not
// shown; the name's earlier rows seed what the first board deals.
TEST(PracticeWholeProgram, TheClassLogGetsAPracticeRowAndSeedsTheBoardFromTheNamesRows) {
  ScopedTempDir dir;
  CopyFontHere();
  TurnOn();
  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
  // Ödön confused kinds 4 and 9 last week; another pupil kind 12.
  Write("eredmenyek.csv", Contents("eredmenyek.csv") +
                              "2026-01-05T10:00:00+01:00;Ödön;u;g;kész;8;1;89;60;"
                              "(a+b)² ≠ a . (a+b);4:9\r\n"
                              "2026-01-05T10:05:00+01:00;Béla;u;g;kész;8;1;89;60;"
                              "-a . (a-b) ≠ a²;12:3\r\n");
  KindMask firstDealt = 0;
  std::size_t steps = 0;
  const Seen seen =
      PlayPractice(PracticeAllowed(true),
                   [](HeadlessDevice& d) { d.Key('3', 300).Text("Ödön", 300).Key(13, 300); },
                   {Keys(
                        [&firstDealt, &steps](const Pairs& pairs) {
                          firstDealt = practiceBoard.dealt;
                          const std::vector<std::uint8_t> keys = WrongPickThenEveryPair(pairs);
                          for (const std::uint8_t code : keys) steps += code == kExtended ? 0 : 1;
                          return keys;
                        },
                        [](HeadlessDevice& d) {
                          d.Key(' ', 2000)  // closes the result
                              .Key('3', 1000)
                              .Key(13, 500);  // the name again
                        }),
                    [](HeadlessDevice& d, const Pairs&) {
                      d.Key(kEsc, 5000)  // gives the board up
                          .Key(kEsc, 1000);
                    }});
  EXPECT_TRUE(HasKind(firstDealt, 4));
  EXPECT_TRUE(HasKind(firstDealt, 9));
  EXPECT_EQ(seen.console, kExpectedBanner);

  std::vector<classlog::ReadRow> rows;
  std::vector<int> bad;
  classlog::ReadLog(
      Contents("eredmenyek.csv"), [&rows](const classlog::ReadRow& r) { rows.push_back(r); }, bad);
  EXPECT_TRUE(bad.empty());
  ASSERT_EQ(rows.size(), 4u);
  const classlog::Row& solved = rows[2].row;
  EXPECT_EQ(solved.name, "Ödön");
  EXPECT_TRUE(solved.practice);
  EXPECT_TRUE(solved.solved);
  EXPECT_EQ(solved.good, 8);
  EXPECT_EQ(solved.wrong, 1);
  EXPECT_EQ(solved.percent, 89);
  // The clock ran from the dealing to the last pair's tone: the keys 700 ms apart (an
  // arrow's two codes one step), then 70 ms; 18 of the 18.2 ticks a second are a second.
  const std::uint64_t micros = steps * 700000 + 70000;
  EXPECT_EQ(solved.seconds,
            static_cast<int>(micros * kTickNumerator / kTickDenominatorMicros / 18));
  ASSERT_EQ(solved.picks.size(), 1u);
  const classlog::Row& givenUp = rows[3].row;
  EXPECT_TRUE(givenUp.practice);
  EXPECT_FALSE(givenUp.solved);
  EXPECT_EQ(givenUp.seconds, 5);  // 5 s of 18.2 ticks at 18 a second
  const std::string log = Contents("eredmenyek.csv");
  EXPECT_NE(log.find(";gyakorlás;8;1;89;"), std::string::npos);
  EXPECT_NE(log.find(";gyakorlás, feladta;0;0;0;5;"), std::string::npos);
}

int logReadings = 0;
std::vector<std::vector<int>> CountedReading(std::string_view log, std::string_view name) {
  ++logReadings;
  return classlog::ConfusedKindsOf(log, name);
}

// The log is read for what comes back only where practice could use it: once for a
// name, and not at all while practice is not offered.
TEST(PracticeWholeProgram, TheLogIsReadForWhatComesBackOnlyWhilePracticeIsOffered) {
  for (const bool offered : {false, true}) {
    SCOPED_TRACE(offered ? "practice offered" : "practice not offered");
    ScopedTempDir dir;
    CopyFontHere();
    if (offered) TurnOn();
    std::string console;
    ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
    logReadings = 0;
    HeadlessDevice device;
    device.Key('1', 300)
        .Text("Anna", 300)
        .Key(13, 300)
        .Key(kEsc, 1000)  // a board given up
        .Key('1', 1000)
        .Key(13, 300)
        .Key(kEsc, 1000)  // the same name again
        .Key(kEsc, 1000);
    ProgramOptions options = PracticeAllowed(true);
    options.loggedConfusions = CountedReading;
    EXPECT_EQ(RunWholeProgram(device, options), 0);
    EXPECT_TRUE(device.ScriptDone());
    // Both boards were played: two rows under the name.
    const std::string log = Contents("eredmenyek.csv");
    const std::size_t first = log.find(";Anna;");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(log.rfind(";Anna;"), first);
    EXPECT_EQ(logReadings, offered ? 1 : 0);
  }
}

TEST(PracticeWholeProgram, TheTeachersChoiceCountsAndItsUnreadableLinesAreNamedOnceAtTheEnd) {
  ScopedTempDir dir;
  CopyFontHere();
  Write("gyakorlas.txt", "# csak kettő\r\n4  (a+b)²\r\nnégy\r\n#7\r\n13 kiemelés\r\n99\r\n");
  KindMask dealt = 0;
  // The title is drawn three times: at the start, after the board, after the list.
  const Seen seen =
      PlayPractice(PracticeAllowed(), PressThree, {[&dealt](HeadlessDevice& d, const Pairs&) {
                     dealt = practiceBoard.dealt;
                     d.Key(kEsc, 1000).Key('2', 1000).Key(' ', 1000).Key(kEsc, 1000);
                   }});
  EXPECT_EQ(dealt, KindBit(4) | KindBit(13));
  EXPECT_EQ(seen.console,
            kExpectedBanner +
                "A gyakorlas.txt 3. sora kimaradt, mert nem 1 és 16 közötti számmal vagy # "
                "jellel kezdődik: \"négy\"\n"
                "A gyakorlas.txt 6. sora kimaradt, mert nem 1 és 16 közötti számmal vagy # "
                "jellel kezdődik: \"99\"\n");
}

// With speech on: the title names the third key, the board says it has no clock, F3
// says the hint, the result its figures.
TEST(PracticeWholeProgram, WithSpeechTheTitleTheBoardTheHintAndTheResultAreSaid) {
  ScopedTempDir dir;
  CopyFontHere();
  TurnOn();
  ProgramOptions options = PracticeAllowed();
  options.speech = true;
  ExpressionKind hinted = 0;
  SeededDraws draws(6);
  ScopedRandomSource random(&draws);
  HeadlessDevice device;
  device.Key('3', 300);
  ScriptEachBoard script(device, {[&hinted](HeadlessDevice& d, const Pairs& pairs) {
                           hinted = PracticeKind(pairs[0].first);
                           std::vector<std::uint8_t> keys;
                           Cell cursor{0, 0};
                           AppendMoves(keys, cursor, pairs[0].first);
                           keys.insert(keys.end(), {kExtended, kF3});
                           AppendEveryPair(keys, cursor, pairs);
                           ScriptKeys(d, keys, 300);
                           d.Key(' ', 3000).Key(kEsc, 1000);
                         }});
  options.observer = &script;
  EXPECT_EQ(RunWholeProgram(device, options), 0);
  const std::vector<SpokenRecord>& said = device.Spoken();
  ASSERT_GE(said.size(), 3u);
  EXPECT_EQ(said[0].text, TitleSentence(true).text);
  EXPECT_TRUE(
      said[1].text.starts_with("Új gyakorló feladat, négy sor és négy oszlop, időmérés "
                               "nélkül."))
      << said[1].text;
  const auto saidOnce = [&said](const std::string& text) {
    int n = 0;
    for (const SpokenRecord& s : said) n += s.text == text ? 1 : 0;
    return n == 1;
  };
  EXPECT_TRUE(saidOnce(HintSentence(hinted).text));
  EXPECT_TRUE(saidOnce(PracticeResultSentence({8, 0, 100, 0, 1}).text));
  EXPECT_EQ(said.back().text, TitleSentence(true).text);
}

}  // namespace
