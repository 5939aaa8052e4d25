// A practice board played through the headless device: pairs by the pairs the board
// keeps, a wrong pick's cards marked until the next key, F3's hint in the feedback
// area and on the panel, no clock shown and no wake-up for one, and the result panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "exercise/boardscreen.h"
#include "exercise/exercise_support.h"
#include "exercise/feedbackarea.h"
#include "exercise/identities.h"
#include "exercise/playloop.h"
#include "exercise/practiceboard.h"
#include "exercise/practicefeedback.h"
#include "exercise/result.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "halloffame/store.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kEnter = 13, kEsc = 27, kExtended = 0, kF3 = 61, kRight = 77;

using Frame = std::vector<std::uint8_t>;

class PracticeSteps : public GraphicsTest {
 protected:
  void Deal(KindMask allowed, unsigned seed = 31) {
    SeedRandom(seed);
    DealPracticeBoard(allowed, {});
    pairs = PracticePairsOf(practiceBoard);
    ASSERT_EQ(pairs.size(), 8u);
  }
  void TearDown() override {
    StopClock();
    GraphicsTest::TearDown();
  }

  // Keys due a while after the step before; seen[i] is what the player saw and heard
  // last after step i (seen[0] before the first).
  void Step(std::uint32_t afterMs, const std::vector<std::uint8_t>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) device.Key(keys[i], i == 0 ? afterMs : 0);
    due_.push_back((due_.empty() ? 0 : due_.back()) + afterMs * 1000ull);
  }
  void Pick(Cell c) {
    std::vector<std::uint8_t> keys;
    AppendPick(keys, cursor, c);
    Step(1000, keys);
  }
  void Keys(const std::vector<std::uint8_t>& keys) { Step(1000, keys); }

  PlayState Play() {
    seen.assign(due_.size() + 1, {});
    device.onWait = [this] {
      ++waits;
      std::size_t i = 0;
      while (i < due_.size() && due_[i] <= device.Now()) ++i;
      seen[i] = device.LastFrame();
    };
    PlayState play;
    PlayLoop(play, nullptr, LoopRules::Practice);
    StopClock();
    return play;
  }

  // The card's selection frame's top and bottom in `ring`, its text in `ink`.
  static bool Looks(const Frame& f, Cell c, std::uint8_t ring, std::uint8_t ink) {
    const Rect r = SelectionFrame(c.column, c.row);
    int ringed = 0;
    for (int x = r.x1; x <= r.x2; ++x)
      ringed += (f[r.y1 * 640 + x] == ring) + (f[r.y2 * 640 + x] == ring);
    const Text& text = board.cells[c.column][c.row].text;
    const TextOrigin o = CardTextOrigin(c.column, c.row, text.length);
    return ringed == 2 * (r.x2 - r.x1 + 1) &&
           ShowsText(f.data(), o.x, o.y, text, ink, colour::kTeal);
  }
  static bool Marked(const Frame& f, Cell c) {
    return Looks(f, c, colour::kYellow, colour::kYellow);
  }
  static bool Released(const Frame& f, Cell c) {
    return Looks(f, c, colour::kDarkGreen, colour::kPaleYellow);
  }
  static bool Cleared(const Frame& f, Cell c) {
    const Rect r = CardCell(c.column, c.row);
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x)
        if (f[y * 640 + x] != colour::kDarkGreen) return false;
    return true;
  }
  static const Card& At(Cell c) { return board.cells[c.column][c.row]; }
  // The lines in the feedback area, in their colour.
  static ::testing::AssertionResult ShowsFeedback(const Frame& f, const FeedbackLines& lines,
                                                  std::uint8_t ink) {
    if (lines.count == 0) return ::testing::AssertionFailure() << "no lines to show";
    for (int i = 0; i < lines.count; ++i) {
      const ::testing::AssertionResult shown =
          ShowsText(f.data(), kFeedbackX, kFeedbackY[i], lines.line[i], ink, colour::kDarkGreen);
      if (!shown) return shown;
    }
    return ::testing::AssertionSuccess();
  }
  // Only background in the feedback area.
  static bool FeedbackEmpty(const Frame& f) {
    for (int y = 373; y <= 408; ++y)
      for (int x = 0; x < 640; ++x)
        if (f[y * 640 + x] != colour::kDarkGreen) return false;
    return true;
  }

  Pairs pairs;
  Cell cursor{0, 0};
  std::vector<Frame> seen;
  int waits = 0;

 private:
  std::vector<std::uint64_t> due_;
};

TEST_F(PracticeSteps, AWrongPickKeepsBothCardsMarkedUntilTheNextKeyWhichThenActs) {
  Deal(kAllKinds);
  const Cell a = pairs[0].first, b = pairs[1].first;
  Pick(a);                 // 1
  Pick(b);                 // 2: the wrong pick
  Keys({kExtended, kF3});  // 3: a key that unmarks both, then gives the hint
  Pick(b);                 // 4: selected again
  Pick(pairs[1].second);   // 5: the pair
  Keys({kEsc});            // 6
  const PlayState play = Play();

  ASSERT_EQ(device.Tones().size(), 2u);
  EXPECT_EQ(device.Tones()[0].hz, 150);
  EXPECT_EQ(device.Tones()[0].lengthMicros, 300000u);
  EXPECT_EQ(device.Tones()[1].hz, 500);
  EXPECT_EQ(device.Tones()[1].lengthMicros, 70000u);
  EXPECT_EQ(exerciseStats.wrongAnswers, 1);
  EXPECT_EQ(exerciseStats.goodAnswers, 1);
  EXPECT_EQ(exerciseStats.hints, 1);
  EXPECT_FALSE(play.finished);

  EXPECT_TRUE(Marked(seen[2], a));
  EXPECT_TRUE(Marked(seen[2], b));
  // Why they differ, the first card picked first, and after the pair how one becomes
  // the other.
  EXPECT_TRUE(ShowsFeedback(seen[2], WrongPickFeedback(At(a), At(b)), colour::kWhite));
  EXPECT_TRUE(ShowsFeedback(seen[5], PairFeedback(At(b), At(pairs[1].second)), colour::kGreen));
  EXPECT_TRUE(ShowsText(seen[2].data(), 222, 430, Cp("1"), colour::kRed, colour::kDarkGreen));
  EXPECT_TRUE(Released(seen[3], a));
  EXPECT_TRUE(Released(seen[3], b));
  // The F3 acted on the card under the cursor after the marks went.
  EXPECT_TRUE(ShowsText(seen[3].data(), kFeedbackX, kFeedbackY[0], IdentityHint(PracticeKind(b)),
                        colour::kYellow, colour::kDarkGreen));
  EXPECT_TRUE(Marked(seen[4], b));
  EXPECT_TRUE(Cleared(seen[5], b));
  EXPECT_TRUE(Cleared(seen[5], pairs[1].second));
  EXPECT_TRUE(Released(seen[5], a));
  ASSERT_EQ(play.wrongPicks.size(), 1u);
  EXPECT_EQ(play.wrongPicks[0].firstKind, PracticeKind(a));
  EXPECT_EQ(play.wrongPicks[0].secondKind, PracticeKind(b));
}

TEST_F(PracticeSteps, TwoCardsOfOneKindFromTwoPairsAreNoPairTheTwoOfOnePairAre) {
  Deal(KindBit(5));  // eight pairs of kind 5
  Pick(pairs[0].first);
  Pick(pairs[1].second);  // kind 5 too, another pair
  for (std::size_t j = 0; j < 8; ++j) {
    Pick(pairs[j].second);
    Pick(pairs[j].first);
  }
  const PlayState play = Play();
  EXPECT_TRUE(play.finished);
  EXPECT_EQ(exerciseStats.wrongAnswers, 1);
  EXPECT_EQ(exerciseStats.goodAnswers, 8);
  ASSERT_EQ(play.wrongPicks.size(), 1u);
  EXPECT_EQ(play.wrongPicks[0].firstKind, 5);
  EXPECT_EQ(play.wrongPicks[0].secondKind, 5);
  ASSERT_EQ(device.Tones().size(), 9u);
  EXPECT_EQ(device.Tones()[0].hz, 150);
  for (std::size_t i = 1; i < 9; ++i) EXPECT_EQ(device.Tones()[i].hz, 500);
}

TEST_F(PracticeSteps, F3NamesTheKindACardCountsAsAndNothingOnAClearedCell) {
  Deal(KindBit(1));  // kind 1 once in its own texts, seven times in the shape of kind 5
  std::vector<std::uint8_t> keys;
  // A card shown in kind 5's shape.
  std::size_t sibling = 0;
  while (practiceBoard.pairs[sibling].shape != 5) ++sibling;
  AppendMoves(keys, cursor, pairs[sibling].first);
  keys.insert(keys.end(), {kExtended, kF3});
  Step(1000, keys);  // 1
  keys.clear();
  AppendPick(keys, cursor, pairs[sibling].second);
  AppendPick(keys, cursor, pairs[sibling].first);
  Step(1000, keys);        // 2: the pair is found
  Keys({kExtended, kF3});  // 3: on the cleared cell
  Keys({kEsc});
  Play();
  EXPECT_TRUE(ShowsText(seen[1].data(), kFeedbackX, kFeedbackY[0], IdentityHint(1), colour::kYellow,
                        colour::kDarkGreen));
  EXPECT_TRUE(ShowsText(seen[1].data(), 476, 430, Cp("1"), colour::kOrange, colour::kDarkGreen));
  // The hint stays until the next feedback; F3 on an empty cell changes nothing.
  EXPECT_EQ(seen[3], seen[2]);
  EXPECT_EQ(exerciseStats.hints, 1);
}

TEST_F(PracticeSteps, NoTimeIsShownAndTheLoopSleepsUntilAKeyWhileTheSecondsAreCounted) {
  Deal(kAllKinds);
  EXPECT_TRUE(FeedbackEmpty(Frame(FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight)));
  device.Key(kExtended, 95000).Key(kRight);  // a minute and a half later
  device.Key(kEsc, 5000);
  Play();
  // One sleep until each key: no tick, no second wakes the loop.
  EXPECT_LE(waits, 3);
  EXPECT_EQ(exerciseStats.seconds, 101);  // 100 s at 18 ticks a second of the clock
  const Frame& last = device.LastFrame();
  EXPECT_TRUE(ShowsText(last.data(), 340, 430, Cp("Súgók száma:     0"), colour::kOrange,
                        colour::kDarkGreen));
  EXPECT_TRUE(FeedbackEmpty(last));
}

TEST_F(PracticeSteps, TheResultShowsTheFiguresAndLeavesTheHallOfFameAlone) {
  Deal(kAllKinds);
  const HallOfFame before = hallOfFame;
  std::vector<std::uint8_t> keys = {kExtended, kF3};
  AppendPicks(keys, cursor, {pairs[0].first, pairs[1].first});
  AppendEveryPair(keys, cursor, pairs);
  ScriptKeys(device, keys);
  device.Key(' ', 2000);
  PlayState play;
  PlayLoop(play, nullptr, LoopRules::Practice);
  StopClock();
  ExerciseResult result = TakeResult(play);
  result.practice = true;
  ShowPracticeResult(play, result);
  // The panel stays on the screen until the title is drawn again.
  const std::uint8_t* f = FrameBuffer();
  EXPECT_TRUE(ShowsText(f, 160, 180, Cp("Gratulálok !"), colour::kWhite, colour::kNavy));
  EXPECT_TRUE(
      ShowsText(f, 160, 245, Cp("Jó válaszok száma:      8"), colour::kGreen, colour::kNavy));
  EXPECT_TRUE(ShowsText(f, 160, 265, Cp("Rossz válaszok száma:   1"), colour::kRed, colour::kNavy));
  EXPECT_TRUE(
      ShowsText(f, 160, 285, Cp("Eredményesség:         89 %"), colour::kOrange, colour::kNavy));
  EXPECT_TRUE(
      ShowsText(f, 160, 305, Cp("Súgók száma:            1"), colour::kOrange, colour::kNavy));
  EXPECT_TRUE(ShowsText(f, 160, 335, Cp("Ha elolvastad, nyomj meg egy billentyűt."), colour::kWhite,
                        colour::kNavy));
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_TRUE(result.solved);
  EXPECT_EQ(result.figures.hints, 1);
  EXPECT_EQ(result.figures.percent, 89);
  EXPECT_EQ(std::memcmp(&hallOfFame, &before, sizeof before), 0);
}

}  // namespace
