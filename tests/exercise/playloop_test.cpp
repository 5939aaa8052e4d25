// Whole exercises through the headless device: keys from a script, the virtual clock,
// the tone log and the pixels a player sees.
#include "exercise/playloop.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/random.h"
#include "exercise/stats.h"
#include "gfx/keys.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/table.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kEnter = 13, kSpace = 32, kEsc = 27;

class PlayLoopTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    SeedRandom(424242);
    GenerateBoard();
    pairs = PairsOf(board);
    ASSERT_EQ(pairs.size(), 8u);
  }
  void TearDown() override {
    StopClock();
    GraphicsTest::TearDown();
  }

  PlayState Run() {
    PlayState play;
    PlayLoop(play);
    StopClock();
    return play;
  }

  // Keys that find every pair in turn.
  void SolveAll(std::vector<std::uint8_t>& keys) {
    for (const auto& [a, b] : pairs) {
      AppendPick(keys, cursor, a);
      AppendPick(keys, cursor, b);
    }
  }

  int Outline(const Rect& r, std::uint8_t c) const {
    return CountColour(r.x1, r.y1, r.x2, r.y1, c) + CountColour(r.x1, r.y2, r.x2, r.y2, c) +
           CountColour(r.x1, r.y1 + 1, r.x1, r.y2 - 1, c) +
           CountColour(r.x2, r.y1 + 1, r.x2, r.y2 - 1, c);
  }
  static int OutlineLength(const Rect& r) { return 2 * (r.x2 - r.x1 + 1) + 2 * (r.y2 - r.y1 - 1); }
  const Card& At(Cell c) const { return board.cells[c.column][c.row]; }
  ::testing::AssertionResult TextIn(Cell c, std::uint8_t colour) const {
    const TextOrigin o = CardTextOrigin(c.column, c.row, At(c).text.length);
    return ShowsText(o.x, o.y, At(c).text, colour, 2);
  }
  std::vector<std::uint8_t> Snapshot() const {
    return {FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight};
  }

  std::vector<std::pair<Cell, Cell>> pairs;
  Cell cursor{0, 0};
};

TEST_F(PlayLoopTest, SolvedBoardEndsAtTheEighthPairWithHighTonesAndAFullPanel) {
  std::vector<std::uint8_t> keys;
  SolveAll(keys);
  keys.push_back('x');  // typed ahead: the loop must end without reading it
  ScriptKeys(device, keys);
  const PlayState play = Run();

  EXPECT_TRUE(play.finished);
  EXPECT_EQ(play.pairsFound, 8);
  EXPECT_EQ(play.selectedCount, 0);
  EXPECT_EQ(exerciseStats.goodAnswers, 8);
  EXPECT_EQ(exerciseStats.wrongAnswers, 0);
  EXPECT_EQ(play.lastKey, kEnter);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(play.cursorColumn, cursor.column);
  EXPECT_EQ(play.cursorRow, cursor.row);

  // Eight high tones back to back: all keys came at once, so only the tones took time.
  const auto& tones = device.Tones();
  ASSERT_EQ(tones.size(), 8u);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].hz, 500);
    EXPECT_EQ(tones[i].startMicros, 70000 * i);
    EXPECT_EQ(tones[i].lengthMicros, 70000u);
  }

  for (std::int16_t c = 0; c < 4; ++c) {
    for (std::int16_t r = 0; r < 4; ++r) {
      EXPECT_EQ(board.cells[c][r].state, Matched);
      const Rect cell = CardCell(c, r);
      EXPECT_EQ(CountColour(cell.x1, cell.y1, cell.x2, cell.y2, 1), 148 * 71);
      const Rect frame = CursorFrame(c, r);
      const bool here = c == play.cursorColumn && r == play.cursorRow;
      EXPECT_EQ(Outline(frame, here ? 15 : 1), OutlineLength(frame));
    }
  }
  EXPECT_TRUE(ShowsText(222, 410, Cp("8"), 6, 1));
  EXPECT_TRUE(ShowsText(222, 430, Cp("0"), 4, 1));
  EXPECT_TRUE(ShowsText(460, 410, Cp("100"), 5, 1));
  EXPECT_TRUE(ShowsText(476, 430, Cp("0"), 5, 1));  // 560 ms: no second yet
}

TEST_F(PlayLoopTest, WrongPicksCountShowLowTonesAndTheClockRunsThroughThem) {
  std::vector<std::uint8_t> keys;
  for (int i = 0; i < 3; ++i) {
    AppendPick(keys, cursor, pairs[0].first);
    AppendPick(keys, cursor, pairs[1].first);
  }
  SolveAll(keys);
  ScriptKeys(device, keys);

  // What the player saw while each tone sounded.
  std::vector<std::vector<std::uint8_t>> duringLow, duringHigh;
  device.onWait = [&] {
    const auto& t = device.Tones();
    if (t.empty() || t.back().lengthMicros != 0 || device.Now() != t.back().startMicros) return;
    (t.back().hz == 150 ? duringLow : duringHigh).push_back(device.LastFrame());
  };
  const PlayState play = Run();

  EXPECT_TRUE(play.finished);
  EXPECT_EQ(exerciseStats.goodAnswers, 8);
  EXPECT_EQ(exerciseStats.wrongAnswers, 3);
  const auto& tones = device.Tones();
  ASSERT_EQ(tones.size(), 11u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tones[i].hz, 150);
    EXPECT_EQ(tones[i].startMicros, 300000 * i);
    EXPECT_EQ(tones[i].lengthMicros, 300000u);
  }
  for (std::size_t i = 3; i < 11; ++i) {
    EXPECT_EQ(tones[i].hz, 500);
    EXPECT_EQ(tones[i].startMicros, 900000 + 70000 * (i - 3));
    EXPECT_EQ(tones[i].lengthMicros, 70000u);
  }
  // 1460 ms of tones are 26 ticks: one second, drawn between two pairs.
  EXPECT_EQ(exerciseStats.seconds, 1);
  EXPECT_EQ(exerciseStats.shownSeconds, 1);
  EXPECT_TRUE(ShowsText(476, 430, Cp("1"), 5, 1));
  EXPECT_TRUE(ShowsText(222, 410, Cp("8"), 6, 1));
  EXPECT_TRUE(ShowsText(222, 430, Cp("3"), 4, 1));
  EXPECT_TRUE(ShowsText(468, 410, Cp("73"), 5, 1));
  EXPECT_EQ(CountColour(459, 410, 467, 426, 1), 9 * 17);

  // Both cards of a pick were in their selected look on the presented frame.
  ASSERT_EQ(duringLow.size(), 3u);
  ASSERT_EQ(duringHigh.size(), 8u);
  auto selectedOn = [](const std::vector<std::uint8_t>& frame, Cell c) {
    const Rect f = SelectionFrame(c.column, c.row);
    int yellow = 0;
    for (int x = f.x1; x <= f.x2; ++x)
      yellow += (frame[f.y1 * 640 + x] == 14) + (frame[f.y2 * 640 + x] == 14);
    const Text& text = board.cells[c.column][c.row].text;
    const TextOrigin o = CardTextOrigin(c.column, c.row, text.length);
    return yellow == 2 * (f.x2 - f.x1 + 1) && ShowsText(frame.data(), o.x, o.y, text, 14, 2);
  };
  for (const auto& frame : duringLow) {
    EXPECT_TRUE(selectedOn(frame, pairs[0].first));
    EXPECT_TRUE(selectedOn(frame, pairs[1].first));
  }
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_TRUE(selectedOn(duringHigh[i], pairs[i].first)) << "pair " << i;
    EXPECT_TRUE(selectedOn(duringHigh[i], pairs[i].second)) << "pair " << i;
  }
}

TEST_F(PlayLoopTest, AfterAWrongPickBothCardsAreOpenWithTheRingAndNormalText) {
  std::vector<std::uint8_t> keys;
  AppendPick(keys, cursor, pairs[2].second);
  AppendPick(keys, cursor, pairs[5].first);
  keys.push_back(kEsc);
  ScriptKeys(device, keys);
  const PlayState play = Run();

  EXPECT_FALSE(play.finished);
  EXPECT_EQ(play.selectedCount, 0);
  EXPECT_EQ(exerciseStats.wrongAnswers, 1);
  EXPECT_EQ(exerciseStats.goodAnswers, 0);
  ASSERT_EQ(device.Tones().size(), 1u);
  EXPECT_EQ(device.Tones()[0].hz, 150);
  EXPECT_EQ(device.Tones()[0].lengthMicros, 300000u);
  for (Cell c : {pairs[2].second, pairs[5].first}) {
    EXPECT_EQ(At(c).state, Open);
    const Rect f = SelectionFrame(c.column, c.row);
    EXPECT_EQ(Outline(f, 1), OutlineLength(f));
    EXPECT_TRUE(TextIn(c, 3));
  }
  EXPECT_TRUE(ShowsText(222, 430, Cp("1"), 4, 1));
  EXPECT_TRUE(ShowsText(476, 410, Cp("0"), 5, 1));
}

TEST_F(PlayLoopTest, EscWithOneCardSelectedEndsWithoutAnAnswer) {
  std::vector<std::uint8_t> keys;
  AppendPick(keys, cursor, pairs[3].first);
  keys.push_back(kEsc);
  ScriptKeys(device, keys);
  const PlayState play = Run();

  EXPECT_FALSE(play.finished);
  EXPECT_EQ(play.selectedCount, 1);
  EXPECT_EQ(play.pairsFound, 0);
  EXPECT_EQ(play.lastKey, kEsc);
  EXPECT_EQ(At(pairs[3].first).state, Selected);
  const Rect f = SelectionFrame(pairs[3].first.column, pairs[3].first.row);
  EXPECT_EQ(Outline(f, 14), OutlineLength(f));
  EXPECT_TRUE(TextIn(pairs[3].first, 14));
  EXPECT_EQ(exerciseStats.goodAnswers, 0);
  EXPECT_EQ(exerciseStats.wrongAnswers, 0);
  EXPECT_TRUE(device.Tones().empty());
  TimerHandler handler = nullptr;
  GetIntVec(0x1C, handler);
  EXPECT_NE(handler, &TimerTick);
}

TEST_F(PlayLoopTest, ClosingTheWindowEndsTheLoopAsEsc) {
  device.Key(kSpace);
  device.Quit(2000);
  const PlayState play = Run();
  EXPECT_FALSE(play.finished);
  EXPECT_EQ(play.lastKey, kEsc);
  EXPECT_EQ(board.cells[0][0].state, Selected);
  EXPECT_EQ(exerciseStats.seconds, 2);
}

TEST_F(PlayLoopTest, TheClockAdvancesWhileThePlayerThinksWithoutSpinning) {
  int waits = 0;
  device.onWait = [&] { ++waits; };
  device.Pause(5000).Key(kEsc);
  Run();
  EXPECT_EQ(device.Now(), 5000000u);
  EXPECT_EQ(exerciseStats.shownSeconds, 5);  // 91 ticks
  EXPECT_TRUE(ShowsText(476, 430, Cp("5"), 5, 1));
  // One sleep per tick, not a busy poll; a frame for the board, then one per second.
  EXPECT_GE(waits, 90);
  EXPECT_LE(waits, 93);
  EXPECT_EQ(device.PresentCount(), 1 + 5);
}

TEST_F(PlayLoopTest, KeysTypedDuringAToneActAfterItInOrderAndHeldArrowsStopAtTheEdge) {
  std::vector<std::uint8_t> keys;
  AppendPick(keys, cursor, pairs[0].first);
  AppendPick(keys, cursor, pairs[1].first);
  ScriptKeys(device, keys);
  // While the 300 ms tone sounds: Right held past the edge, Up held past the top, then
  // one Down. Taken in order they leave the cursor at column 3, row 1.
  for (int i = 0; i < 6; ++i) device.Extended(77, i == 0 ? 100 : 10);
  for (int i = 0; i < 5; ++i) device.Extended(72, 10);
  device.Extended(80, 10);
  device.Key(kEsc, 500);
  std::vector<std::uint8_t> afterTone;
  device.onWait = [&] {
    if (afterTone.empty() && device.Now() >= 300000) afterTone = device.LastFrame();
  };
  const PlayState play = Run();

  ASSERT_EQ(device.Tones().size(), 1u);
  EXPECT_EQ(device.Tones()[0].startMicros, 0u);
  EXPECT_EQ(device.Tones()[0].lengthMicros, 300000u);
  EXPECT_EQ(play.cursorColumn, 3);
  EXPECT_EQ(play.cursorRow, 1);
  EXPECT_EQ(exerciseStats.wrongAnswers, 1);
  for (std::int16_t c = 0; c < 4; ++c) {
    for (std::int16_t r = 0; r < 4; ++r) {
      const Rect frame = CursorFrame(c, r);
      const bool here = c == 3 && r == 1;
      EXPECT_EQ(Outline(frame, here ? 15 : 1), OutlineLength(frame)) << c << ", " << r;
    }
  }
  // All of them were handled right after the tone, before the loop waited again.
  ASSERT_FALSE(afterTone.empty());
  const Rect frame = CursorFrame(3, 1);
  EXPECT_EQ(afterTone[frame.y1 * 640 + frame.x1], 15);
}

TEST_F(PlayLoopTest, KeysOutsideTheMapAndArrowsAgainstTheEdgeChangeNothing) {
  const std::vector<std::uint8_t> generated = Snapshot();
  ShowCursor(0, 0);
  const std::vector<std::uint8_t> expected = Snapshot();
  std::copy(generated.begin(), generated.end(), const_cast<std::uint8_t*>(FrameBuffer()));

  std::vector<std::uint8_t> keys = {0, 72, 0, 75};  // up and left at the top left
  for (int code = 1; code < 256; ++code)
    if (code != kEnter && code != kSpace && code != kEsc)
      keys.push_back(static_cast<std::uint8_t>(code));
  for (int scan = 0; scan < 256; ++scan)
    if (scan != 72 && scan != 80 && scan != 75 && scan != 77)
      keys.insert(keys.end(), {0, static_cast<std::uint8_t>(scan)});
  ScriptKeys(device, keys);
  device.Key(kEsc);
  const PlayState play = Run();

  EXPECT_EQ(play.cursorColumn, 0);
  EXPECT_EQ(play.cursorRow, 0);
  EXPECT_EQ(play.selectedCount, 0);
  EXPECT_TRUE(device.Tones().empty());
  EXPECT_TRUE(Snapshot() == expected);
}

TEST_F(PlayLoopTest, MatchedCellsIgnorePicksAndPickingACardTwiceReleasesIt) {
  const Cell x = pairs[4].first, y = pairs[4].second, z = pairs[6].first;
  std::vector<std::uint8_t> keys;
  AppendMoves(keys, cursor, x);
  keys.push_back(kSpace);
  AppendMoves(keys, cursor, y);
  keys.push_back(kSpace);  // the pair
  keys.push_back(kEnter);  // on its empty cell: nothing
  AppendPick(keys, cursor, z);
  AppendPick(keys, cursor, x);  // a matched cell while one card waits: nothing
  AppendPick(keys, cursor, z);  // the same card again: released
  keys.push_back(kEsc);
  ScriptKeys(device, keys);
  const PlayState play = Run();

  EXPECT_EQ(play.pairsFound, 1);
  EXPECT_EQ(play.selectedCount, 0);
  ASSERT_EQ(device.Tones().size(), 1u);
  EXPECT_EQ(device.Tones()[0].hz, 500);
  EXPECT_EQ(exerciseStats.goodAnswers, 1);
  EXPECT_EQ(exerciseStats.wrongAnswers, 0);
  EXPECT_EQ(At(x).state, Matched);
  EXPECT_EQ(At(y).state, Matched);
  EXPECT_EQ(At(z).state, Open);
  const Rect f = SelectionFrame(z.column, z.row);
  EXPECT_EQ(Outline(f, 1), OutlineLength(f));
  EXPECT_TRUE(TextIn(z, 3));
  const Rect cleared = CardCell(x.column, x.row);
  EXPECT_EQ(CountColour(cleared.x1, cleared.y1, cleared.x2, cleared.y2, 1), 148 * 71);
  EXPECT_TRUE(ShowsText(222, 410, Cp("1"), 6, 1));
  EXPECT_TRUE(ShowsText(460, 410, Cp("100"), 5, 1));
}

TEST_F(PlayLoopTest, AStormOfRandomKeysKeepsTheBoardConsistent) {
  std::mt19937 keysFrom(7);
  const std::uint8_t choices[] = {kEnter, kSpace, 0, 0, 0, 0, 'a', 255};
  const std::uint8_t scans[] = {72, 80, 75, 77, 59, 71, 0, 27};
  std::vector<std::uint8_t> keys;
  for (int i = 0; i < 20000; ++i) {
    const std::uint8_t k = choices[keysFrom() % std::size(choices)];
    keys.push_back(k);
    if (k == 0) keys.push_back(scans[keysFrom() % std::size(scans)]);
  }
  ScriptKeys(device, keys);
  device.Key(kEsc, 50);
  const PlayState play = Run();

  int selected = 0, matched = 0;
  for (const auto& column : board.cells)
    for (const Card& card : column) {
      selected += card.state == Selected;
      matched += card.state == Matched;
    }
  EXPECT_EQ(selected, play.selectedCount);
  EXPECT_EQ(matched, 2 * play.pairsFound);
  EXPECT_EQ(exerciseStats.goodAnswers, play.pairsFound);
  EXPECT_EQ(play.finished, play.pairsFound == 8);
  EXPECT_EQ(static_cast<int>(device.Tones().size()),
            exerciseStats.goodAnswers + exerciseStats.wrongAnswers);
  int cursors = 0;
  for (std::int16_t c = 0; c < 4; ++c)
    for (std::int16_t r = 0; r < 4; ++r) {
      const Rect frame = CursorFrame(c, r);
      cursors += Outline(frame, 15) == OutlineLength(frame);
    }
  EXPECT_EQ(cursors, 1);
}

// The whole exercise from the main menu's point of view, with its result step.
class ExerciseTest : public GraphicsTest {};

TEST_F(ExerciseTest, SolvedBoardWithWrongPicksEntersTheHallOfFameWithItsPercentAndTime) {
  hallOfFame = HallOfFame{};
  // The board PlayExercise will make: same seed, same draws.
  SeedRandom(99);
  GenerateBoard();
  const auto pairs = PairsOf(board);
  ASSERT_EQ(pairs.size(), 8u);
  Cell cursor{0, 0};
  std::vector<std::uint8_t> first, rest;
  AppendPick(first, cursor, pairs[0].first);
  AppendPick(first, cursor, pairs[7].second);  // wrong
  AppendPick(first, cursor, pairs[3].first);
  AppendPick(first, cursor, pairs[2].first);  // wrong
  for (std::size_t i = 0; i < 4; ++i) {
    AppendPick(first, cursor, pairs[i].first);
    AppendPick(first, cursor, pairs[i].second);
  }
  for (std::size_t i = 4; i < 8; ++i) {
    AppendPick(rest, cursor, pairs[i].first);
    AppendPick(rest, cursor, pairs[i].second);
  }
  ScriptKeys(device, first);
  device.Pause(3000);  // the player thinks
  ScriptKeys(device, rest);
  device.Text("Zsófi", 500).Key(kEnter, 200).Key('x', 500);  // name, then close the list

  SeedRandom(99);
  const std::uint8_t menuKey = PlayExercise();

  EXPECT_EQ(exerciseStats.goodAnswers, 8);
  EXPECT_EQ(exerciseStats.wrongAnswers, 2);
  // The second half of the keys comes 3 s after the first (whose tones fall inside
  // that pause), then 4 x 70 ms of tones: 3280 ms, 59 ticks.
  EXPECT_EQ(device.Tones().back().startMicros + 70000, 3280000u);
  EXPECT_EQ(exerciseStats.seconds, 3);
  const auto& tones = device.Tones();
  ASSERT_EQ(tones.size(), 10u);
  EXPECT_EQ(tones[0].hz, 150);
  EXPECT_EQ(tones[1].hz, 150);
  for (std::size_t i = 2; i < 10; ++i) EXPECT_EQ(tones[i].hz, 500);
  EXPECT_EQ(Utf8(hallOfFame.entries[0].playerName), "Zsófi");
  EXPECT_EQ(hallOfFame.entries[0].successPercent, 80);
  EXPECT_EQ(hallOfFame.entries[0].elapsedSeconds, 3);
  EXPECT_EQ(menuKey, kNoKey);
  EXPECT_FALSE(KeyPressed());
  TimerHandler handler = nullptr;
  GetIntVec(0x1C, handler);
  EXPECT_NE(handler, &TimerTick);
}

TEST_F(ExerciseTest, EscLeavesTheBoardErasesTheCursorAndFlushesTheKeys) {
  TimerHandler before = nullptr;
  GetIntVec(0x1C, before);
  device.Keys({kEnter, kEsc, '1', '2', 'x'}, 1500);
  const std::uint8_t menuKey = PlayExercise();

  EXPECT_EQ(menuKey, kNoKey);
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(board.cells[0][0].state, Selected);  // the board stays as it was
  const Rect frame = CursorFrame(0, 0);
  EXPECT_EQ(CountColour(frame.x1, frame.y1, frame.x2, frame.y1, 1), 152);
  EXPECT_EQ(CountColour(frame.x1, frame.y1, frame.x1, frame.y2, 1), 75);
  const Rect selection = SelectionFrame(0, 0);
  EXPECT_EQ(CountColour(selection.x1, selection.y1, selection.x2, selection.y1, 14), 146);
  EXPECT_EQ(exerciseStats.seconds, 1);
  EXPECT_EQ(exerciseStats.goodAnswers, 0);
  EXPECT_EQ(exerciseStats.wrongAnswers, 0);
  EXPECT_TRUE(device.Tones().empty());
  TimerHandler after = nullptr;
  GetIntVec(0x1C, after);
  EXPECT_EQ(after, before);
}

}  // namespace
