// Bad input and rude endings, each with a clear outcome and nothing lost: start-up
// failures leave the hall of fame as it was, a damaged hall-of-fame file is shown as it
// stands and left as it is by a run that adds nothing, and closing the window on any screen ends
// the program in order with what the player achieved saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/stats.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kEnter = 13, kEsc = 27;
constexpr std::uint8_t kListPanel = 1;

const char* const kNotFound = " ■ File MYFONT.DAT not found in current directory !\n";
const char* const kCannotRead = " ■ Error reading MYFONT.DAT file !\n";
const char* const kNoGraphics = "Hiba a grafika inicializálásánál !\n";

void WriteFont(std::size_t bytes) {
  std::vector<std::uint8_t> font = ReadFileBytes(AssetPath("MYFONT.DAT"));
  font.resize(bytes);
  WriteFileBytes("MYFONT.DAT", font);
}

// Each failure runs twice: without a hall-of-fame file (none is made) and with one
// (it stays as it was).
TEST(StartUpFailure, EachPrintsItsLineExitsWithZeroAndLeavesTheHallOfFameAsItWas) {
  struct Case {
    const char* what;
    std::function<void()> make;
    bool display;
    const char* console;
  };
  const Case cases[] = {
      {"font missing", [] {}, true, kNotFound},
      {"font empty", [] { WriteFont(0); }, true, kCannotRead},
      {"font of 4095 bytes", [] { WriteFont(4095); }, true, kCannotRead},
      {"a folder named MYFONT.DAT", [] { ASSERT_EQ(::mkdir("MYFONT.DAT", 0755), 0); }, true,
       kNotFound},
      // Without write bits a file counts as read-only for every user, root included.
      {"font of mode 000",
       [] {
         WriteFont(4096);
         ASSERT_EQ(::chmod("MYFONT.DAT", 0), 0);
       },
       true, kNotFound},
      {"no display", [] { WriteFont(4096); }, false, kNoGraphics},
  };
  const std::vector<std::uint8_t> table = BytesOf(SampleTable());
  for (const Case& c : cases) {
    for (const bool withFile : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << c.what << (withFile ? ", with" : ", without") << " a hall-of-fame file");
      ScopedTempDir dir;
      if (withFile) WriteFileBytes("kalvo2.dat", table);
      c.make();
      HeadlessDevice device;
      device.displayAvailable = c.display;
      device.Key(kEsc, 100);
      EXPECT_EQ(RunWholeProgram(device), 0);
      EXPECT_EQ(device.Console(), c.console);
      EXPECT_EQ(device.PresentCount(), 0);
      EXPECT_FALSE(device.DisplayOpen());
      EXPECT_EQ(PendingIoStatus(), 0);
      // The hall-of-fame file is neither read nor written.
      if (withFile)
        EXPECT_EQ(ReadFileBytes("kalvo2.dat"), table);
      else
        EXPECT_NE(::access("kalvo2.dat", F_OK), 0);
    }
  }
}

// The list of a damaged table: every row as it is stored, negative numbers with their
// minus sign in the right-aligned columns; a run that added nothing leaves the file's
// bytes as they are.
TEST(DamagedHallOfFame, RandomBytesAreListedAsTheyStandAndLeftAsTheyAre) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ScopedTempDir dir;
    CopyFontHere();
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(kFileBytes);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    // Both signs of both numbers, and a name longer than its field.
    bytes[21] = 0x9C, bytes[22] = 0xFF;  // place 1: -100 %
    bytes[48] = 0x00, bytes[49] = 0x80;  // place 2: -32768 s
    bytes[50] = 250;                     // place 3: a length byte of 250
    WriteFileBytes("kalvo2.dat", bytes);

    HeadlessDevice device;
    device.Key('2', 200).Key(' ', 1000).Key(kEsc, 300);
    std::vector<std::uint8_t> list;
    device.onWait = [&] {
      if (list.empty() && device.PresentCount() > 0 &&
          device.LastFrame()[108 * kScreenWidth + 78] == 3)
        list = device.LastFrame();
    };
    EXPECT_EQ(RunWholeProgram(device), 0);
    EXPECT_EQ(device.Console(), kExpectedBanner);
    ASSERT_FALSE(list.empty()) << "the list was never shown";

    for (int place = 1; place <= kPlaces; ++place) {
      SCOPED_TRACE(testing::Message() << "place " << place);
      const std::uint8_t* record = &bytes[static_cast<std::size_t>(place - 1) * kRecordBytes];
      const int y = 150 + 25 * place;
      const std::uint8_t colour = place % 2 ? 6 : 4;
      Text name;
      for (int i = 0; i < std::min<int>(record[0], kMaxNameLength); ++i) name.Append(record[1 + i]);
      const auto percent = static_cast<std::int16_t>(record[21] | record[22] << 8);
      const auto seconds = static_cast<std::int16_t>(record[23] | record[24] << 8);
      Text percentText = IntText(percent), secondsText = IntText(seconds);
      const int percentX = 399 - 8 * percentText.length, secondsX = 499 - 8 * secondsText.length;
      percentText.Append(Cp(" %"));
      secondsText.Append(Cp(" mp"));
      EXPECT_TRUE(ShowsText(list.data(), 149, y, name, colour, kListPanel));
      EXPECT_TRUE(ShowsText(list.data(), percentX, y, percentText, colour, kListPanel));
      EXPECT_TRUE(ShowsText(list.data(), secondsX, y, secondsText, colour, kListPanel));
    }

    EXPECT_EQ(ReadFileBytes("kalvo2.dat"), bytes);
  }
}

// ---- The window closed on every screen ----------------------------------------------

// The keys of a pair and a wrong pick.
std::vector<std::uint8_t> PairThenWrongPick(const Pairs& pairs) {
  std::vector<std::uint8_t> keys;
  Cell cursor{0, 0};
  AppendPicks(keys, cursor, {pairs[0].first, pairs[0].second, pairs[1].first, pairs[2].first});
  return keys;
}

TEST(WindowClosed, OnEveryScreenTheProgramEndsInOrderWithWhatThePlayerAchieved) {
  HallOfFame masters;
  for (ScoreEntry& e : masters.entries) e = Entry("Mester", 100, 0);
  const HallOfFame defaults = DefaultHallOfFame();
  auto start = [](HeadlessDevice& d, PickPlan plan, std::function<void(HeadlessDevice&)> after) {
    d.Key('1', 300);
    PlayWhenDealt(d, plan, 200, after);
  };

  struct Case {
    const char* what;
    const HallOfFame* before;  // nullptr: no file at start
    std::function<void(HeadlessDevice&)> script;
    const char* entered;  // the name that place 1 holds with the board's result, if any
    std::int16_t wrongPicks;
  };
  const Case cases[] = {
      {"title screen", nullptr, [](HeadlessDevice& d) { d.Pause(300).Quit(200); }, nullptr, 0},
      {"list from the menu", &masters, [](HeadlessDevice& d) { d.Key('2', 300).Quit(400); },
       nullptr, 0},
      {"list from the menu, no file", nullptr, [](HeadlessDevice& d) { d.Key('2', 100).Quit(500); },
       nullptr, 0},
      {"exercise, after a pair and a wrong pick", nullptr,
       [&](HeadlessDevice& d) {
         start(d, PairThenWrongPick, [](HeadlessDevice& h) { h.Quit(2000); });
       },
       nullptr, 0},
      {"exercise, during the low tone", nullptr,
       [&](HeadlessDevice& d) {
         start(d, PairThenWrongPick, [](HeadlessDevice& h) { h.Quit(100); });
       },
       nullptr, 0},
      {"result message", &masters,
       [&](HeadlessDevice& d) { start(d, EveryPair, [](HeadlessDevice& h) { h.Quit(1500); }); },
       nullptr, 0},
      {"name entry", nullptr,
       [&](HeadlessDevice& d) {
         start(d, WrongPickThenEveryPair, [](HeadlessDevice& h) { h.Text("Zoé", 800).Quit(500); });
       },
       "Zoé", 1},
      {"name entry, every pick right", nullptr,
       [&](HeadlessDevice& d) {
         start(d, EveryPair, [](HeadlessDevice& h) { h.Text("Bé", 800).Quit(700); });
       },
       "Bé", 0},
      {"list after the name entry", nullptr,
       [&](HeadlessDevice& d) {
         start(d, WrongPickThenEveryPair,
               [](HeadlessDevice& h) { h.Text("Zoé", 800).Key(kEnter, 300).Quit(1000); });
       },
       "Zoé", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    CopyFontHere();
    if (c.before) WriteFileBytes("kalvo2.dat", BytesOf(*c.before));
    HeadlessDevice device;
    c.script(device);
    EXPECT_EQ(RunWholeProgram(device), 0);
    EXPECT_TRUE(device.ScriptDone());
    EXPECT_EQ(device.Console(), kExpectedBanner);
    EXPECT_FALSE(device.DisplayOpen());
    // Every tone was stopped, none longer than its length.
    for (const ToneRecord& tone : device.Tones()) {
      EXPECT_GT(tone.lengthMicros, 0u);
      EXPECT_LE(tone.lengthMicros, tone.hz == 500 ? 70000u : 300000u);
    }
    HallOfFame expected = c.before ? *c.before : defaults;
    if (c.entered) {
      ASSERT_EQ(exerciseStats.wrongAnswers, c.wrongPicks);
      ASSERT_EQ(exerciseStats.goodAnswers, 8);
      for (int place = kPlaces - 1; place > 0; --place)
        expected.entries[place] = expected.entries[place - 1];
      const ScoreEntry entry =
          Entry(c.entered, SuccessPercent(8, c.wrongPicks), exerciseStats.seconds);
      // What stood behind the typed name is kept, as the file keeps it.
      expected.entries[0].playerName.length = 0;
      expected.entries[0].playerName.Append(entry.playerName);
      expected.entries[0].successPercent = entry.successPercent;
      expected.entries[0].elapsedSeconds = entry.elapsedSeconds;
    }
    EXPECT_EQ(ReadFileBytes("kalvo2.dat"), BytesOf(expected));
  }
}

}  // namespace
