// Bad input and rude endings, each with a clear outcome and nothing lost: start-up
// failures leave the hall of fame as it was, a damaged hall-of-fame file is shown as it
// stands and left as it is by a run that adds nothing, and closing the window on any screen ends the program
// in order with what the player achieved saved.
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
#include "halloffame/table.h"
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
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    WriteFileBytes("kalvo2.dat", table);
    c.make();
    HeadlessDevice device;
    device.displayAvailable = c.display;
    device.Key(kEsc, 100);
    EXPECT_EQ(RunWholeProgram(device), 0);
    EXPECT_EQ(device.Console(), c.console);
    EXPECT_EQ(device.PresentCount(), 0);
    EXPECT_FALSE(device.DisplayOpen());
    EXPECT_EQ(ReadFileBytes("kalvo2.dat"), table);
    EXPECT_EQ(PendingIoStatus(), 0);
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

// Once a board is dealt, scripts the keys that find its pairs (a wrong pick first when
// asked), and then what `after` adds.
void PlayWhenDealt(HeadlessDevice& device, bool wrongPickFirst,
                   std::function<void(HeadlessDevice&)> after) {
  board = Board{};
  device.onWait = [&device, wrongPickFirst, after, scripted = false]() mutable {
    if (scripted || PairsOf(board).size() != 8) return;
    scripted = true;
    const auto pairs = PairsOf(board);
    std::vector<std::uint8_t> keys;
    Cell cursor{0, 0};
    if (wrongPickFirst) {
      AppendPick(keys, cursor, pairs[0].first);
      AppendPick(keys, cursor, pairs[1].first);
    }
    for (const auto& [a, b] : pairs) {
      AppendPick(keys, cursor, a);
      AppendPick(keys, cursor, b);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == 0) {
        device.Keys({0, keys[i + 1]}, 200);
        ++i;
      } else {
        device.Key(keys[i], 200);
      }
    }
    after(device);
  };
}

// The keys of a wrong pick and the first pair, then the window closes while the second
// card's low tone plays or after the pair.
void PlayPartly(HeadlessDevice& device, std::uint32_t closeAfterMs) {
  board = Board{};
  device.onWait = [&device, closeAfterMs, scripted = false]() mutable {
    if (scripted || PairsOf(board).size() != 8) return;
    scripted = true;
    const auto pairs = PairsOf(board);
    std::vector<std::uint8_t> keys;
    Cell cursor{0, 0};
    AppendPick(keys, cursor, pairs[0].first);
    AppendPick(keys, cursor, pairs[0].second);
    AppendPick(keys, cursor, pairs[1].first);
    AppendPick(keys, cursor, pairs[2].first);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == 0) {
        device.Keys({0, keys[i + 1]}, 200);
        ++i;
      } else {
        device.Key(keys[i], 200);
      }
    }
    device.Quit(closeAfterMs);
  };
}

TEST(WindowClosed, OnEveryScreenTheProgramEndsInOrderWithWhatThePlayerAchieved) {
  HallOfFame masters;
  for (ScoreEntry& e : masters.entries) e = Entry("Mester", 100, 0);
  const HallOfFame defaults = DefaultHallOfFame();

  struct Case {
    const char* what;
    const HallOfFame* before;  // nullptr: no file at start
    std::function<void(HeadlessDevice&)> script;
    bool entered;  // place 1 holds "Zoé" with the board's result
  };
  const Case cases[] = {
      {"title screen", nullptr, [](HeadlessDevice& d) { d.Pause(300).Quit(200); }, false},
      {"list from the menu", &masters, [](HeadlessDevice& d) { d.Key('2', 300).Quit(400); }, false},
      {"exercise, after a pair and a wrong pick", nullptr,
       [](HeadlessDevice& d) {
         d.Key('1', 300);
         PlayPartly(d, 2000);
       },
       false},
      {"exercise, during the low tone", nullptr,
       [](HeadlessDevice& d) {
         d.Key('1', 300);
         PlayPartly(d, 100);
       },
       false},
      {"result message", &masters,
       [](HeadlessDevice& d) {
         d.Key('1', 300);
         PlayWhenDealt(d, false, [](HeadlessDevice& h) { h.Quit(1500); });
       },
       false},
      {"name entry", nullptr,
       [](HeadlessDevice& d) {
         d.Key('1', 300);
         PlayWhenDealt(d, true, [](HeadlessDevice& h) { h.Text("Zoé", 800).Quit(500); });
       },
       true},
      {"list after the name entry", nullptr,
       [](HeadlessDevice& d) {
         d.Key('1', 300);
         PlayWhenDealt(d, true,
                       [](HeadlessDevice& h) { h.Text("Zoé", 800).Key(kEnter, 300).Quit(1000); });
       },
       true},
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
      // Nine good answers' worth of picks: one wrong, eight pairs.
      ASSERT_EQ(exerciseStats.wrongAnswers, 1);
      ASSERT_EQ(exerciseStats.goodAnswers, 8);
      for (int place = kPlaces - 1; place > 0; --place)
        expected.entries[place] = expected.entries[place - 1];
      expected.entries[0] = Entry("Zoé", SuccessPercent(8, 1), exerciseStats.seconds);
      // What stood behind the typed name is kept, as the file keeps it.
      for (int i = 3; i < kMaxNameLength; ++i)
        expected.entries[0].playerName.chars[i] = defaults.entries[0].playerName.chars[i];
    }
    EXPECT_EQ(ReadFileBytes("kalvo2.dat"), BytesOf(expected));
  }
}

}  // namespace
