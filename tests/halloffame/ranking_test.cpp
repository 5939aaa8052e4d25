// The ranking of a new result and the name entry, as tables of cases.
#include "halloffame/ranking.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exercise/exercise_support.h"
#include "gfx/platform.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/table.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

TEST(Ranking, BetterMeansHigherPercentThenFewerSecondsBothStrict) {
  struct Case {
    Result a, b;
    bool better;
  } const cases[] = {
      {{70, 100}, {70, 100}, false}, {{70, 99}, {70, 100}, true},
      {{71, 500}, {70, 100}, true},  {{69, 1}, {70, 100}, false},
      {{0, -5}, {0, 999}, true},     {{-1, 0}, {0, 999}, false},
      {{0, 999}, {-3, 999}, true},   {{100, 32767}, {99, -32768}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.a.percent << ", " << c.a.seconds << ") vs ("
                                    << c.b.percent << ", " << c.b.seconds << ")");
    EXPECT_EQ(IsBetterResult(c.a, c.b), c.better);
    hallOfFame = DefaultHallOfFame();
    hallOfFame.entries[kPlaces - 1].successPercent = c.b.percent;
    hallOfFame.entries[kPlaces - 1].elapsedSeconds = c.b.seconds;
    EXPECT_EQ(QualifiesForHallOfFame(c.a), c.better);
  }
}

// SampleTable holds (100 - 5k %, 10k s) at place k: (95, 10), (90, 20), ... (50, 100).
TEST(Ranking, InsertionMovesWorseEntriesDownAndDropsTheOldTenth) {
  struct Case {
    Result result;
    int place;
  } const cases[] = {
      {{100, 0}, 1},                  // better than all
      {{95, 9}, 1},                   // fewer seconds than place 1
      {{95, 10}, 2},                  // equal to place 1 goes below it
      {{80, 40}, 5},                  // equal to place 4
      {{80, 39}, 4}, {{50, 99}, 10},  // just beats the tenth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.result.percent << ", " << c.result.seconds << ")");
    const HallOfFame before = SampleTable();
    hallOfFame = before;
    ASSERT_TRUE(QualifiesForHallOfFame(c.result));
    EXPECT_EQ(InsertResult(c.result.percent, c.result.seconds), c.place);
    const int k = c.place - 1;
    for (int i = 0; i < k; ++i)
      EXPECT_TRUE(SameEntry(hallOfFame.entries[i], before.entries[i])) << i;
    // Until the name entry the new place holds the name of the entry above it (at
    // place 1 the old first one's).
    EXPECT_EQ(hallOfFame.entries[k].playerName.View(),
              before.entries[k > 0 ? k - 1 : 0].playerName.View());
    EXPECT_EQ(hallOfFame.entries[k].successPercent, c.result.percent);
    EXPECT_EQ(hallOfFame.entries[k].elapsedSeconds, c.result.seconds);
    for (int i = k + 1; i < kPlaces; ++i)
      EXPECT_TRUE(SameEntry(hallOfFame.entries[i], before.entries[i - 1])) << i;
  }
}

TEST(Ranking, FirstSolvedBoardOnTheDefaultTableTakesPlaceOne) {
  hallOfFame = DefaultHallOfFame();
  EXPECT_FALSE(QualifiesForHallOfFame({0, 999}));
  ASSERT_TRUE(QualifiesForHallOfFame({13, 5000}));
  EXPECT_EQ(InsertResult(13, 5000), 1);
  EXPECT_EQ(hallOfFame.entries[0].successPercent, 13);
  EXPECT_EQ(hallOfFame.entries[0].elapsedSeconds, 5000);
  for (int i = 1; i < kPlaces; ++i)
    EXPECT_TRUE(SameEntry(hallOfFame.entries[i], DefaultHallOfFame().entries[i])) << i;
}

// ---- Name entry -------------------------------------------------------------------

constexpr int kPlace = 3;

int CellX(int k) { return 288 + 8 * k; }

class NameEntryTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    hallOfFame = DefaultHallOfFame();
    SetFillStyle(SolidFill, 9);  // the result panel under the name
    Bar(120, 150, 520, 370);
  }
  // Every pixel of character cell k in the panel's colour.
  bool CellBlank(int k) const { return CountColour(CellX(k), 295, CellX(k) + 7, 311, 9) == 8 * 17; }
};

TEST_F(NameEntryTest, KeysAsAPlayerTypesThem) {
  struct Case {
    const char* what;
    std::function<void(HeadlessDevice&)> script;
    std::vector<std::uint8_t> name;
    std::uint8_t lastKey;
    std::vector<std::uint8_t> leftWaiting;
  };
  const std::string alphabet = "abcdefghijklmnopqrstu";  // 21 letters
  const Case cases[] = {
      {"accented letters from the keyboard's text",
       [](HeadlessDevice& d) { d.Text("Ödön").Key(13); },
       {0x99, 'd', 0x94, 'n'},
       13,
       {}},
      {"Enter first: an empty name", [](HeadlessDevice& d) { d.Key(13); }, {}, 13, {}},
      {"the 21st character is ignored",
       [&](HeadlessDevice& d) { d.Text(alphabet).Key(13); },
       std::vector<std::uint8_t>(alphabet.begin(), alphabet.begin() + 20),
       13,
       {}},
      {"Backspace removes the last character",
       [](HeadlessDevice& d) {
         d.Keys({'a', 'b', 'c', 8, 13});
       },
       {'a', 'b'},
       13,
       {}},
      {"Backspace at an empty name does nothing",
       [](HeadlessDevice& d) {
         d.Keys({8, 8, 'x', 13});
       },
       {'x'},
       13,
       {}},
      {"extended keys are dropped whole, whatever their second code",
       [](HeadlessDevice& d) {
         d.Extended(13).Extended(8).Extended('A').Extended(72).Extended(0).Keys({'y', 13});
       },
       {'y'},
       13,
       {}},
      {"Esc, Tab and other control codes do nothing",
       [](HeadlessDevice& d) {
         d.Keys({27, 9, 1, 31, 10, 'z', 13});
       },
       {'z'},
       13,
       {}},
      {"blanks and code-page letters are name characters",
       [](HeadlessDevice& d) { d.Key(' ').Text("é").Key(0xFF).Key(13); },
       {' ', 0x82, 0xFF},
       13,
       {}},
      {"keys after Enter stay waiting",
       [](HeadlessDevice& d) {
         d.Keys({'q', 13, 'w', 13});
       },
       {'q'},
       13,
       {'w', 13}},
      {"a closed window keeps what was typed",
       [](HeadlessDevice& d) {
         d.Keys({'a', 'b'}).Quit(100);
       },
       {'a', 'b'},
       27,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.script(device);
    const std::uint8_t lastKey = EnterName(kPlace);

    const CountedString<kMaxNameLength>& name = hallOfFame.entries[kPlace - 1].playerName;
    EXPECT_EQ(name.View(),
              std::string_view(reinterpret_cast<const char*>(c.name.data()), c.name.size()));
    EXPECT_EQ(lastKey, c.lastKey);
    std::vector<std::uint8_t> waiting;
    while (KeyPressed()) waiting.push_back(ReadKey());
    EXPECT_EQ(waiting, c.leftWaiting);

    // Yellow characters, the red mark in the next cell, nothing after it.
    const int n = static_cast<int>(c.name.size());
    for (int k = 0; k < n; ++k) {
      CountedString<1> ch;
      ch.Append(c.name[k]);
      EXPECT_TRUE(ShowsText(CellX(k), 295, ch, 14, 9)) << "cell " << k;
    }
    EXPECT_TRUE(ShowsText(CellX(n), 295, Cp("?"), 4, 9));
    for (int k = n + 1; k <= kMaxNameLength + 1; ++k) EXPECT_TRUE(CellBlank(k)) << "cell " << k;
    TearDown();
    device = HeadlessDevice();
  }
}

TEST_F(NameEntryTest, TheBytesBehindTheNameStayAsTheyWere) {
  device.Keys({'a', 'b', 'c', 8, 13});
  EnterName(kPlace);
  const auto& name = hallOfFame.entries[kPlace - 1].playerName;
  EXPECT_EQ(name.View(), "ab");
  // "ismeretlen" under "abc", then the c taken back: its byte stays behind.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.chars), 10), "abceretlen");
}

}  // namespace
