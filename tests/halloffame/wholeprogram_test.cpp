// The whole program through the headless device: a solved board enters the hall of
// fame under the name typed, the table reaches the file at the end and is there at the
// next start.
#include <gtest/gtest.h>

#include <functional>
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

bool BoardIsDealt(const Board& b) { return PairsOf(b).size() == 8; }

// Once the board of the exercise is on the screen, the player finds every pair at a
// steady pace and then goes on as `after` says.
void SolveWhenDealt(HeadlessDevice& device, std::function<void(HeadlessDevice&)> after) {
  board = Board{};  // no board of an earlier test may look dealt
  device.onWait = [&device, after, scripted = false]() mutable {
    if (scripted || !BoardIsDealt(board)) return;
    scripted = true;
    std::vector<std::uint8_t> keys;
    Cell cursor{0, 0};
    for (const auto& [a, b] : PairsOf(board)) {
      AppendPick(keys, cursor, a);
      AppendPick(keys, cursor, b);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == 0) {
        device.Keys({0, keys[i + 1]}, 250);
        ++i;
      } else {
        device.Key(keys[i], 250);
      }
    }
    after(device);
  };
}

std::vector<std::uint8_t> WithFirstPlace(std::vector<std::uint8_t> file,
                                         std::vector<std::uint8_t> nameBytes, std::int16_t percent,
                                         std::int16_t seconds) {
  // The name overwrites the start of "ismeretlen"; the rest stays behind it.
  file[0] = static_cast<std::uint8_t>(nameBytes.size());
  for (std::size_t i = 0; i < nameBytes.size(); ++i) file[1 + i] = nameBytes[i];
  file[21] = static_cast<std::uint8_t>(percent & 0xFF);
  file[22] = static_cast<std::uint8_t>(percent >> 8);
  file[23] = static_cast<std::uint8_t>(seconds & 0xFF);
  file[24] = static_cast<std::uint8_t>(seconds >> 8);
  return file;
}

TEST(HallOfFameWholeProgram, ASolvedBoardEntersUnderTheTypedNameAndStaysAcrossRuns) {
  ScopedTempDir dir;
  CopyFontHere();
  const std::vector<std::uint8_t> defaults = BytesOf(DefaultHallOfFame());

  HeadlessDevice first;
  first.Key('1', 300);
  SolveWhenDealt(first, [](HeadlessDevice& d) {
    // Name, Enter, a key to close the list, and later Esc on the title screen.
    d.Text("Ö", 800).Text("dön", 300).Key(13, 400).Key(' ', 1500).Key(27, 1000);
  });
  EXPECT_EQ(RunWholeProgram(first), 0);
  EXPECT_TRUE(first.ScriptDone());
  EXPECT_EQ(first.Console(), kExpectedBanner);
  const std::int16_t seconds = exerciseStats.seconds;
  EXPECT_GT(seconds, 3);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"),
            WithFirstPlace(defaults, {0x99, 'd', 0x94, 'n'}, 100, seconds));

  // The next start shows it in the list and writes back the same bytes.
  HeadlessDevice second;
  second.Key('2', 300).Key(' ', 1000).Key(27, 300);
  bool listShown = false;
  second.onWait = [&] {
    if (second.PresentCount() > 0 && !listShown &&
        ShowsText(second.LastFrame().data(), 149, 175, Cp("Ödön"), 6, 1)) {
      listShown = ShowsText(second.LastFrame().data(), 375, 175, Cp("100 %"), 6, 1);
    }
  };
  EXPECT_EQ(RunWholeProgram(second), 0);
  EXPECT_TRUE(listShown);
  EXPECT_EQ(second.Console(), kExpectedBanner);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"),
            WithFirstPlace(defaults, {0x99, 'd', 0x94, 'n'}, 100, seconds));
}

TEST(HallOfFameWholeProgram, ClosingTheWindowDuringTheNameEntryKeepsWhatWasTyped) {
  ScopedTempDir dir;
  CopyFontHere();
  HeadlessDevice device;
  device.Key('1', 300);
  SolveWhenDealt(device, [](HeadlessDevice& d) { d.Text("Bé", 800).Quit(700); });
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_EQ(device.Console(), kExpectedBanner);
  const HallOfFame saved = TableOf(ReadFileBytes("kalvo2.dat"));
  EXPECT_TRUE(SameEntry(saved.entries[0], Entry("Bé", 100, exerciseStats.seconds)));
  EXPECT_TRUE(SameEntry(saved.entries[1], DefaultHallOfFame().entries[1]));
}

TEST(HallOfFameWholeProgram, AResultOutsideTheTableLeavesTheFileAsItWas) {
  ScopedTempDir dir;
  CopyFontHere();
  HallOfFame best;
  for (ScoreEntry& e : best.entries) e = Entry("Mester", 100, 0);
  WriteFileBytes("kalvo2.dat", BytesOf(best));
  HeadlessDevice device;
  device.Key('1', 300);
  // The panel waits for one key; the title screen then waits for Esc.
  SolveWhenDealt(device, [](HeadlessDevice& d) { d.Key('k', 800).Key(27, 500); });
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_EQ(device.Console(), kExpectedBanner);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), BytesOf(best));
}

}  // namespace
