// Whole exercises through the headless device: keys from a script, the virtual clock,
// the tone log and the pixels a player sees.
#include "exercise/playloop.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exercise/board.h"
#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/random.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/keys.h"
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
  void SolveAll(std::vector<std::uint8_t>& keys) { AppendEveryPair(keys, cursor, pairs); }

  int Outline(const Rect& r, std::uint8_t c) const {
    return CountColour(r.x1, r.y1, r.x2, r.y1, c) + CountColour(r.x1, r.y2, r.x2, r.y2, c) +
           CountColour(r.x1, r.y1 + 1, r.x1, r.y2 - 1, c) +
           CountColour(r.x2, r.y1 + 1, r.x2, r.y2 - 1, c);
  }
  static int OutlineLength(const Rect& r) { return 2 * (r.x2 - r.x1 + 1) + 2 * (r.y2 - r.y1 - 1); }
  const Card& At(Cell c) const { return board.cells[c.column][c.row]; }
  std::vector<std::uint8_t> Snapshot() const {
    return {FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight};
  }

  Pairs pairs;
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

// ---- What each kind of pick leaves on the screen ----------------------------------

using Frame = std::vector<std::uint8_t>;

int OutlineOn(const Frame& f, const Rect& r, std::uint8_t c) {
  int n = 0;
  for (int x = r.x1; x <= r.x2; ++x) n += (f[r.y1 * 640 + x] == c) + (f[r.y2 * 640 + x] == c);
  for (int y = r.y1 + 1; y < r.y2; ++y) n += (f[y * 640 + r.x1] == c) + (f[y * 640 + r.x2] == c);
  return n;
}

bool OnOutline(const Rect& r, int x, int y) {
  return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2 &&
         (x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2);
}

// Steps of keys, each due a while after the one before, and what the player saw and
// heard last before the next one came.
class PickSteps : public PlayLoopTest {
 protected:
  struct Seen {
    Frame frame;
    std::size_t tones = 0;
    std::int16_t good = 0, wrong = 0;
  };
  void Step(std::uint32_t afterMs, const std::vector<std::uint8_t>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) device.Key(keys[i], i == 0 ? afterMs : 0);
    due_.push_back((due_.empty() ? 0 : due_.back()) + afterMs * 1000ull);
  }
  // Plays the steps; seen[0] is before the first, seen[i] after step i.
  PlayState Play() {
    seen.assign(due_.size() + 1, {});
    device.onWait = [this] {
      std::size_t i = 0;
      while (i < due_.size() && due_[i] <= device.Now()) ++i;
      seen[i] = {device.LastFrame(), device.Tones().size(), exerciseStats.goodAnswers,
                 exerciseStats.wrongAnswers};
    };
    return Run();
  }
  // The card's selection frame and text in these colours.
  ::testing::AssertionResult Looks(const Frame& f, Cell c, std::uint8_t frameColour,
                                   std::uint8_t textColour) const {
    const Rect r = SelectionFrame(c.column, c.row);
    if (OutlineOn(f, r, frameColour) != OutlineLength(r))
      return ::testing::AssertionFailure() << "selection frame not in " << int(frameColour);
    const TextOrigin o = CardTextOrigin(c.column, c.row, At(c).text.length);
    return ShowsText(f.data(), o.x, o.y, At(c).text, textColour, colour::kTeal);
  }
  static bool Cleared(const Frame& f, Cell c) {
    const Rect r = CardCell(c.column, c.row);
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) n += f[y * 640 + x] == colour::kDarkGreen;
    return n == 148 * 71;
  }
  ::testing::AssertionResult PanelShows(const Frame& f, int x, int y, TextView text,
                                        std::uint8_t c) const {
    return ShowsText(f.data(), x, y, text, c, colour::kDarkGreen);
  }

  std::vector<Seen> seen;

 private:
  std::vector<std::uint64_t> due_;
};

// The rule itself is the table in pickrule_test.cpp. Every step comes within the first
// second, so that the clock's box stays as it is.
TEST_F(PickSteps, EachPickShowsItsLookAndSoundsItsTone) {
  ShowCursor(0, 0);
  const Frame start = Snapshot();
  HideCursor(0, 0);
  const Cell x = pairs[4].first, y = pairs[4].second, z = pairs[6].first;
  const Cell a = pairs[2].second, b = pairs[5].first, w = pairs[3].first;
  std::vector<std::uint8_t> keys = {0, 72, 0, 75};  // Up and Left at the top left
  for (int code = 1; code < 256; ++code)
    if (code != kEnter && code != kSpace && code != kEsc)
      keys.push_back(static_cast<std::uint8_t>(code));
  for (int scan = 0; scan < 256; ++scan)
    if (scan != 72 && scan != 80 && scan != 75 && scan != 77)
      keys.insert(keys.end(), {0, static_cast<std::uint8_t>(scan)});
  Step(10, keys);  // 1: keys outside the map
  keys.clear();
  AppendMoves(keys, cursor, x);
  keys.push_back(kSpace);
  AppendMoves(keys, cursor, y);
  keys.push_back(kSpace);
  Step(10, keys);      // 2: a pair, picked with Space
  Step(80, {kEnter});  // 3: Enter on its cleared cell
  keys.clear();
  AppendPick(keys, cursor, z);
  Step(10, keys);  // 4: a card selected
  keys.clear();
  AppendPick(keys, cursor, x);
  Step(10, keys);  // 5: a cleared cell while it waits
  keys.clear();
  AppendPick(keys, cursor, z);
  Step(10, keys);  // 6: the same card again
  keys.clear();
  AppendPicks(keys, cursor, {a, b});
  Step(10, keys);  // 7: a wrong pick
  keys.clear();
  AppendPick(keys, cursor, w);
  keys.push_back(kEsc);
  Step(360, keys);  // 8: a card selected, then Esc
  const PlayState play = Play();
  // Esc ends the loop at once: the last step is checked on the framebuffer below.
  for (std::size_t i = 0; i + 1 < seen.size(); ++i)
    ASSERT_FALSE(seen[i].frame.empty()) << "nothing seen after step " << i;

  EXPECT_TRUE(seen[0].frame == start);
  EXPECT_TRUE(seen[1].frame == start);
  EXPECT_EQ(seen[1].tones, 0u);

  EXPECT_EQ(seen[2].tones, 1u);
  EXPECT_EQ(device.Tones()[0].hz, 500);
  EXPECT_TRUE(Cleared(seen[2].frame, x));
  EXPECT_TRUE(Cleared(seen[2].frame, y));
  EXPECT_TRUE(PanelShows(seen[2].frame, 222, 410, Cp("1"), colour::kGreen));
  EXPECT_TRUE(PanelShows(seen[2].frame, 460, 410, Cp("100"), colour::kOrange));
  EXPECT_EQ(seen[2].good, 1);
  EXPECT_TRUE(seen[3].frame == seen[2].frame);

  EXPECT_TRUE(Looks(seen[4].frame, z, colour::kYellow, colour::kYellow));
  // Only the cursor moved: every pixel that changed is on the frame it left or reached.
  int changed = 0;
  for (int i = 0; i < 640 * 480; ++i) {
    if (seen[5].frame[i] == seen[4].frame[i]) continue;
    ++changed;
    EXPECT_TRUE(OnOutline(CursorFrame(z.column, z.row), i % 640, i / 640) ||
                OnOutline(CursorFrame(x.column, x.row), i % 640, i / 640))
        << i % 640 << ", " << i / 640;
  }
  EXPECT_GT(changed, 0);
  EXPECT_TRUE(Looks(seen[5].frame, z, colour::kYellow, colour::kYellow));
  EXPECT_TRUE(Cleared(seen[5].frame, x));
  EXPECT_EQ(seen[5].tones, 1u);

  EXPECT_TRUE(Looks(seen[6].frame, z, colour::kDarkGreen, colour::kPaleYellow));
  EXPECT_EQ(seen[6].tones, 1u);
  EXPECT_EQ(seen[6].good, 1);
  EXPECT_EQ(seen[6].wrong, 0);

  EXPECT_EQ(seen[7].tones, 2u);
  EXPECT_EQ(device.Tones()[1].hz, 150);
  EXPECT_EQ(device.Tones()[1].lengthMicros, 300000u);
  EXPECT_TRUE(Looks(seen[7].frame, a, colour::kDarkGreen, colour::kPaleYellow));
  EXPECT_TRUE(Looks(seen[7].frame, b, colour::kDarkGreen, colour::kPaleYellow));
  EXPECT_TRUE(PanelShows(seen[7].frame, 222, 430, Cp("1"), colour::kRed));
  EXPECT_TRUE(PanelShows(seen[7].frame, 468, 410, Cp("50"), colour::kOrange));
  EXPECT_EQ(seen[7].good, 1);
  EXPECT_EQ(seen[7].wrong, 1);

  // Esc with one card selected ends the loop without an answer.
  EXPECT_FALSE(play.finished);
  EXPECT_EQ(play.selectedCount, 1);
  EXPECT_EQ(play.pairsFound, 1);
  EXPECT_EQ(play.lastKey, kEsc);
  EXPECT_EQ((Cell{play.cursorColumn, play.cursorRow}), w);
  EXPECT_TRUE(Looks(Snapshot(), w, colour::kYellow, colour::kYellow));
  EXPECT_EQ(device.Tones().size(), 2u);
  EXPECT_EQ(exerciseStats.goodAnswers, 1);
  EXPECT_EQ(exerciseStats.wrongAnswers, 1);
  for (Cell c : {x, y}) EXPECT_EQ(At(c).state, Matched);
  for (Cell c : {z, a, b}) EXPECT_EQ(At(c).state, Open);
  EXPECT_EQ(At(w).state, Selected);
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
  // One sleep per second shown, not per tick nor a busy poll; a frame for the board,
  // then one per second.
  EXPECT_EQ(waits, 6);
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
  const ExerciseResult result = PlayExercise();

  EXPECT_EQ(exerciseStats.goodAnswers, 8);
  EXPECT_EQ(exerciseStats.wrongAnswers, 2);
  EXPECT_TRUE(result.solved);
  EXPECT_EQ(result.figures.good, 8);
  EXPECT_EQ(result.figures.wrong, 2);
  EXPECT_EQ(result.figures.percent, 80);
  EXPECT_EQ(result.figures.seconds, 3);
  // The wrong picks in the order they were made, each in the order of its two cards.
  const auto card = [](Cell c) { return board.cells[c.column][c.row]; };
  const Cell picked[][2] = {{pairs[0].first, pairs[7].second}, {pairs[3].first, pairs[2].first}};
  ASSERT_EQ(result.wrongPicks.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const WrongPick& w = result.wrongPicks[i];
    EXPECT_EQ(w.firstText.View(), card(picked[i][0]).text.View()) << i;
    EXPECT_EQ(w.firstKind, card(picked[i][0]).kind) << i;
    EXPECT_EQ(w.secondText.View(), card(picked[i][1]).text.View()) << i;
    EXPECT_EQ(w.secondKind, card(picked[i][1]).kind) << i;
  }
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
  EXPECT_FALSE(KeyPressed());
  TimerHandler handler = nullptr;
  GetIntVec(0x1C, handler);
  EXPECT_NE(handler, &TimerTick);
}

TEST_F(ExerciseTest, EscLeavesTheBoardErasesTheCursorAndFlushesTheKeys) {
  TimerHandler before = nullptr;
  GetIntVec(0x1C, before);
  device.Keys({kEnter, kEsc, '1', '2', 'x'}, 1500);
  const ExerciseResult result = PlayExercise();

  EXPECT_FALSE(result.solved);
  EXPECT_EQ(result.figures.seconds, 1);
  EXPECT_EQ(result.figures.good + result.figures.wrong + result.figures.percent, 0);
  EXPECT_TRUE(result.wrongPicks.empty());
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
