// Clicks and taps: each screen's areas give the keys of what they show, and a tap on a
// card plays exactly as the arrow keys and Enter that lead to it.
#include "platform/pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exercise/board.h"
#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/playloop.h"
#include "exercise/random.h"
#include "exercise/stats.h"
#include "halloffame/halloffame_support.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "shell/titlescreen.h"
#include "support/harness.h"

namespace {

// Keys that the queue gives right now, without waiting.
std::vector<std::uint8_t> WaitingKeys() {
  std::vector<std::uint8_t> keys;
  while (KeyPressed()) keys.push_back(ReadKey());
  return keys;
}

using Keys = std::vector<std::uint8_t>;

// Which screen a frame shows, by a few pixels of each.
char ScreenOf(const std::vector<std::uint8_t>& f) {
  const auto at = [&f](int x, int y) { return f[y * kScreenWidth + x]; };
  if (at(300, 230) == 8 && at(210, 215) == 14) return 'T';  // title
  if (at(500, 360) == 9) return 'R';                        // result panel
  if (at(0, 0) == 1) return 'B';                            // board
  if (at(0, 0) == 0 && at(100, 150) == 1) return 'L';       // list
  return '?';
}

// The screens the player saw, each once per visit.
void TrackScreens(HeadlessDevice& device, std::string& seen) {
  if (device.PresentCount() == 0) return;
  const char screen = ScreenOf(device.LastFrame());
  if (seen.empty() || seen.back() != screen) seen += screen;
}

class PointerTest : public GraphicsTest {};

TEST_F(PointerTest, TitleButtonsGiveTheirKeysEdgeToEdgeAndNothingBesideThem) {
  ClearDevice();
  DrawTitleScreen();
  struct Case {
    int x, y;
    Keys keys;
  };
  const Case cases[] = {
      {210, 215, {'1'}},     {430, 245, {'1'}},     {320, 230, {'1'}}, {209, 230, {}},
      {320, 246, {}},        {210, 275, {'2'}},     {430, 305, {'2'}}, {320, 260, {}},
      {210, 335, {kKeyEsc}}, {430, 365, {kKeyEsc}}, {431, 350, {}},    {320, 366, {}},
      {320, 70, {}},
  };
  for (const Case& c : cases) {
    PlatformPushPointer(c.x, c.y);
    EXPECT_EQ(WaitingKeys(), c.keys) << "tap at (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(PointerTest, ATapTakesTheAreasOfTheScreenAsItStandsWhenTheTapIsRead) {
  const std::uint8_t one = '1', two = '2';
  OfferPointerArea(0, 0, 99, 99, &one, 1);
  PlatformPushKey('x');
  PlatformPushPointer(50, 50);
  EXPECT_EQ(ReadKey(), 'x');
  // The screen changed before the tap was read: the tap means what is there now.
  ClearDevice();
  OfferPointerArea(0, 0, 99, 99, &two, 1);
  EXPECT_EQ(WaitingKeys(), (Keys{'2'}));
  OfferPointerArea(40, 40, 60, 60, &one, 1);  // the later area lies on top
  PlatformPushPointer(50, 50);
  PlatformPushPointer(10, 10);
  EXPECT_EQ(WaitingKeys(), (Keys{'1', '2'}));
  ClearDevice();
  PlatformPushPointer(50, 50);
  PlatformPushPointer(-1, 0);
  PlatformPushPointer(640, 0);
  EXPECT_TRUE(WaitingKeys().empty());
}

struct PlayRecord {
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<ToneRecord> tones;
  ExerciseStats stats;
  PlayState play;
};

// One move of the player: a card (picked by keys or a tap), or a tap on the gap
// between cards, which the keys cannot say.
struct Move {
  Cell card;
  std::uint32_t afterMs;
  bool gap = false;
};

PlayRecord Play(std::uint32_t seed, bool taps, const std::function<std::vector<Move>()>& plan) {
  PlatformReset();
  HeadlessDevice device;
  device.keepEveryFrame = true;
  EXPECT_TRUE(StartTestScreen(device));
  SeedRandom(seed);
  GenerateBoard();
  Cell cursor{0, 0};
  for (const Move& m : plan()) {
    if (m.gap) {
      if (taps)
        device.Tap(CardCell(m.card.column, m.card.row).x2 + 4, 100, m.afterMs);
      else
        device.Pause(m.afterMs);
      continue;
    }
    if (taps) {
      const Rect cell = CardCell(m.card.column, m.card.row);
      device.Tap((cell.x1 + cell.x2) / 2, cell.y2, m.afterMs);
    } else {
      Keys keys;
      AppendPick(keys, cursor, m.card);
      device.Keys({}, m.afterMs);
      for (std::uint8_t k : keys) device.Key(k);
    }
  }
  PlayRecord record;
  PlayLoop(record.play);
  StopClock();
  record.frames = device.Frames();
  record.tones = device.Tones();
  record.stats = exerciseStats;
  StopTestScreen();
  return record;
}

TEST(PointerPlay, TapsOnCardsPlayFrameForFrameAsTheArrowKeysAndEnter) {
  constexpr std::uint32_t kSeed = 20260613;
  SeedRandom(kSeed);
  GenerateBoard();
  const auto pairs = PairsOf(board);
  ASSERT_EQ(pairs.size(), 8u);
  const auto plan = [&pairs] {
    std::vector<Move> moves;
    // A wrong pair, a card picked and released, a tap between cards; then, during the
    // low tone of another wrong pair, two quick taps that make a pair.
    moves.push_back({pairs[0].first, 400});
    moves.push_back({pairs[1].first, 300});
    moves.push_back({pairs[2].second, 500});
    moves.push_back({pairs[2].second, 200});
    moves.push_back({{1, 0}, 300, true});
    moves.push_back({pairs[3].first, 300});
    moves.push_back({pairs[4].second, 200});
    moves.push_back({pairs[5].first, 50});
    moves.push_back({pairs[5].second, 20});
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i == 5) continue;
      moves.push_back({pairs[i].first, 350});
      if (i == 0) moves.push_back({pairs[5].first, 200});  // a cleared cell: nothing
      moves.push_back({pairs[i].second, 350});
    }
    return moves;
  };
  const PlayRecord keys = Play(kSeed, false, plan);
  const PlayRecord taps = Play(kSeed, true, plan);

  EXPECT_TRUE(keys.play.finished);
  EXPECT_EQ(keys.stats.goodAnswers, 8);
  EXPECT_EQ(keys.stats.wrongAnswers, 2);
  ASSERT_EQ(keys.tones.size(), 10u);
  EXPECT_EQ(taps.play.finished, keys.play.finished);
  EXPECT_EQ(taps.play.cursorColumn, keys.play.cursorColumn);
  EXPECT_EQ(taps.play.cursorRow, keys.play.cursorRow);
  EXPECT_EQ(taps.stats.goodAnswers, keys.stats.goodAnswers);
  EXPECT_EQ(taps.stats.wrongAnswers, keys.stats.wrongAnswers);
  EXPECT_EQ(taps.stats.seconds, keys.stats.seconds);
  ASSERT_EQ(taps.tones.size(), keys.tones.size());
  EXPECT_TRUE(SameTones(taps.tones, keys.tones));
  ASSERT_EQ(taps.frames.size(), keys.frames.size());
  EXPECT_TRUE(SameFrames(taps.frames, keys.frames));
}

// The whole program with taps alone: the name comes as typed text, its end as the
// Enter that a device's "OK" gives.
TEST(PointerWholeProgram, TapsAloneStartSolveEnterTheListAndEnd) {
  ScopedTempDir dir;
  CopyFontHere();
  HeadlessDevice device;
  device.Tap(300, 230, 300);  // " 1  - Start"
  board = Board{};
  bool scripted = false;
  std::string screens;
  device.onWait = [&] {
    TrackScreens(device, screens);
    if (scripted || PairsOf(board).size() != 8) return;
    scripted = true;
    for (const auto& [a, b] : PairsOf(board)) {
      for (const Cell& c : {a, b}) {
        const Rect cell = CardCell(c.column, c.row);
        device.Tap(cell.x1, cell.y1, 250);
      }
    }
    device.Tap(320, 240, 500);  // on the panel during the name entry: nothing
    device.Text("Éva", 300).Key(kKeyEnter, 300);
    device.Tap(5, 470, 1000);   // closes the list
    device.Tap(420, 290, 500);  // " 2  - Legjobbak névsora"
    device.Tap(600, 20, 1000);  // closes it
    device.Tap(220, 360, 500);  // "ESC - Vége"
  };
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_EQ(device.Console(), kExpectedBanner);
  EXPECT_EQ(screens, "TBRLTLT");
  EXPECT_EQ(device.TextEntries(), (std::vector<bool>{true, false}));
  const HallOfFame saved = TableOf(ReadFileBytes("kalvo2.dat"));
  EXPECT_EQ(saved.entries[0].playerName.View(), Name("Éva").View());
  EXPECT_EQ(saved.entries[0].successPercent, 100);
}

TEST(PointerWholeProgram, ATapClosesTheResultThatDidNotEnterTheTable) {
  ScopedTempDir dir;
  CopyFontHere();
  HallOfFame full;
  for (ScoreEntry& e : full.entries) e = Entry("Bajnok", 100, 0);
  WriteFileBytes("kalvo2.dat", BytesOf(full));
  HeadlessDevice device;
  device.Key('1', 300);
  board = Board{};
  bool scripted = false;
  std::string screens;
  device.onWait = [&] {
    TrackScreens(device, screens);
    if (scripted || PairsOf(board).size() != 8) return;
    scripted = true;
    Keys keys;
    Cell cursor{0, 0};
    for (const auto& [a, b] : PairsOf(board)) {
      AppendPick(keys, cursor, a);
      AppendPick(keys, cursor, b);
    }
    device.Keys({}, 300);
    for (std::uint8_t k : keys) device.Key(k);
    device.Tap(10, 10, 1500);  // closes the result
    device.Key(kKeyEsc, 500);  // the title again: Esc ends the program
  };
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_EQ(screens, "TBRT");
  EXPECT_EQ(device.Console(), kExpectedBanner);
  EXPECT_TRUE(device.TextEntries().empty());
}

}  // namespace
