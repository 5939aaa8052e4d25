// The clock on the periodic timer and the live numbers of the score panel.
#include "exercise/stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/boardscreen.h"
#include "exercise/exercise_support.h"
#include "support/harness.h"

namespace {

// Checks the score panel's numbers as arithmetic, as a tick counter and as pixels on the screen.
// The state they share is the global exerciseStats, which TimerTick advances and StartClock sets
// to zero. The Clock tests install TimerTick through StartClock, let virtual time pass with Delay,
// then call UpdateClock to draw the seconds. The Panel tests add answers and look at the redrawn
// boxes. Both fixtures draw the board screen first, because the numbers go over its labels.
TEST(SuccessPercent, RoundsHalvesUpward) {
  const struct {
    std::int16_t good, wrong, percent;
  } cases[] = {
      {1, 7, 13},  {1, 2, 33},  {2, 1, 67},  {8, 0, 100}, {0, 5, 0},          {0, 1, 0},
      {1, 0, 100}, {1, 1, 50},  {8, 1, 89},  {8, 2, 80},  {8, 3, 73},         {8, 4, 67},
      {8, 5, 62},  {8, 6, 57},  {8, 7, 53},  {8, 8, 50},  {8, 12, 40},        {8, 16, 33},
      {8, 24, 25}, {8, 56, 13}, {1, 199, 1}, {1, 200, 0}, {32767, 32767, 50}, {8, 32767, 0},
  };
  // 1 of 8 is 12.5 % and gives 13, 1 of 200 is 0.5 % and gives 1, while 1 of 201 falls just short
  // and gives 0. Two counts of 32767 add up to 65534, which no longer fits 16 signed bits, so the
  // sum needs a wider type.
  for (const auto& c : cases)
    EXPECT_EQ(SuccessPercent(c.good, c.wrong), c.percent) << c.good << " of " << c.good + c.wrong;
}

TEST(TimerTick, EighteenTicksMakeASecond) {
  exerciseStats = {};
  for (int i = 0; i < 17; ++i) TimerTick();
  EXPECT_EQ(exerciseStats.seconds, 0);
  EXPECT_EQ(exerciseStats.ticks, 17);
  TimerTick();
  EXPECT_EQ(exerciseStats.seconds, 1);
  EXPECT_EQ(exerciseStats.ticks, 0);
}

TEST(TimerTick, SecondsStopAtTheLargestCounterValue) {
  exerciseStats = {};
  exerciseStats.seconds = 32767;
  // Eighteen ticks complete a second, so the carry is really attempted at the top of the 16-bit
  // range, where wrapping would turn the count negative.
  for (int i = 0; i < 18; ++i) TimerTick();
  EXPECT_EQ(exerciseStats.seconds, 32767);
}

class Clock : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    DrawBoardScreen();
    SetFillStyle(SolidFill, 1);
  }
  void TearDown() override {
    // A test that started the clock may leave TimerTick installed, so it comes off before the base
    // teardown. One test has stopped the clock itself by then, so StopClock has to bear a second
    // call.
    StopClock();
    GraphicsTest::TearDown();
  }
  // Sleeps until the virtual clock reaches the given millisecond since the start.
  void WaitUntilMs(std::uint64_t ms) {
    const std::uint64_t now = device.Now() / 1000;
    // A time already past is skipped, since the unsigned difference would wrap. The cast limits a
    // single wait to 65535 ms.
    if (ms > now) Delay(static_cast<std::uint16_t>(ms - now));
  }
};

// A tick comes about every 54.93 ms, so eighteen last about 988.7 ms and a counted second is
// slightly shorter than a real one.
TEST_F(Clock, OneHundredEightyTicksShowTenSecondsBeforeTenRealSecondsPass) {
  StartClock();
  WaitUntilMs(9886);  // tick 180 falls at 9886.6 ms
  EXPECT_EQ(exerciseStats.seconds, 9);
  WaitUntilMs(9887);
  EXPECT_EQ(exerciseStats.seconds, 10);
  EXPECT_EQ(exerciseStats.ticks, 0);
  EXPECT_LT(device.Now(), 10000000u);
}

TEST_F(Clock, NineToTenErasesTheNineAndGrowsLeftOverTheLabel) {
  StartClock();
  UpdateClock();
  EXPECT_TRUE(ShowsText(476, 430, Cp("0"), 5, 1));  // no second yet: the label's own 0
  WaitUntilMs(8899);                                // 162 ticks
  UpdateClock();
  EXPECT_EQ(exerciseStats.shownSeconds, 9);
  EXPECT_TRUE(ShowsText(476, 430, Cp("9"), 5, 1));
  WaitUntilMs(9887);
  UpdateClock();
  EXPECT_EQ(exerciseStats.shownSeconds, 10);
  EXPECT_TRUE(ShowsText(468, 430, Cp("10"), 5, 1));
  // The digits end at column 483, so one digit starts at 476 and two at 468. Column 484 and row
  // 446 are the box's blank margin, 17 pixels each.
  EXPECT_EQ(CountColour(484, 430, 484, 446, 1), 17);
  EXPECT_EQ(CountColour(468, 446, 484, 446, 1), 17);
  EXPECT_TRUE(ShowsText(340, 430, Cp("Idő:            "), 5, 1));  // the label before it
  EXPECT_TRUE(ShowsText(484, 430, Cp(" mp"), 5, 1));               // and after it
}

TEST_F(Clock, SecondsMissedWhileBusyAppearAtOnceAndOnlyWhenTheyChange) {
  StartClock();
  // About 61.9 tick periods, so 61 ticks: three seconds and seven ticks over.
  WaitUntilMs(3400);
  const int presents = device.PresentCount();
  UpdateClock();
  EXPECT_EQ(exerciseStats.shownSeconds, 3);
  EXPECT_TRUE(ShowsText(476, 430, Cp("3"), 5, 1));
  // Without a new second UpdateClock draws nothing.
  const std::vector<std::uint8_t> frame(FrameBuffer(), FrameBuffer() + 640 * 480);
  UpdateClock();
  UpdateClock();
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), FrameBuffer()));
  // The count was taken before the first UpdateClock, so the call that drew the 3 did not present
  // a frame either.
  EXPECT_EQ(device.PresentCount(), presents);
}

TEST_F(Clock, StopClockPutsTheOldHandlerBackAndFreezesTheSeconds) {
  TimerHandler before = nullptr;
  GetIntVec(0x1C, before);
  ASSERT_NE(before, &TimerTick);
  // Values other than zero, so that the reset by StartClock shows.
  exerciseStats.seconds = 77;
  exerciseStats.ticks = 5;
  exerciseStats.shownSeconds = 12;
  StartClock();
  EXPECT_EQ(exerciseStats.seconds, 0);
  EXPECT_EQ(exerciseStats.ticks, 0);
  EXPECT_EQ(exerciseStats.shownSeconds, 0);
  TimerHandler installed = nullptr;
  GetIntVec(0x1C, installed);
  EXPECT_EQ(installed, &TimerTick);
  // 36 ticks have come by now, exactly two seconds.
  WaitUntilMs(2000);
  StopClock();
  TimerHandler after = nullptr;
  GetIntVec(0x1C, after);
  EXPECT_EQ(after, before);
  const std::int16_t seconds = exerciseStats.seconds;
  EXPECT_EQ(seconds, 2);
  WaitUntilMs(9000);
  EXPECT_EQ(exerciseStats.seconds, seconds);
}

class Panel : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    DrawBoardScreen();
    SetFillStyle(SolidFill, 1);
  }
  std::vector<std::uint8_t> Snapshot() const {
    return {FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight};
  }
};

TEST_F(Panel, FirstGoodAnswerShowsOneAndAHundredPercent) {
  const std::vector<std::uint8_t> before = Snapshot();
  AddGoodAnswer();
  EXPECT_EQ(exerciseStats.goodAnswers, 1);
  EXPECT_TRUE(ShowsText(222, 410, Cp("1"), 6, 1));
  EXPECT_TRUE(ShowsText(460, 410, Cp("100"), 5, 1));  // fills the percent box exactly
  EXPECT_TRUE(ShowsText(484, 410, Cp(" %"), 5, 1));
  // Only the two boxes changed.
  const std::vector<std::uint8_t> after = Snapshot();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (after[y * 640 + x] == before[y * 640 + x]) continue;
      const bool inGood = x >= 221 && x <= 230 && y >= 410 && y <= 426;
      // Three digits of 8 pixels fill columns 460 to 483, with one column of margin on each side.
      const bool inPercent = x >= 459 && x <= 484 && y >= 410 && y <= 426;
      ASSERT_TRUE(inGood || inPercent) << x << ", " << y;
    }
  }
}

TEST_F(Panel, FirstWrongAnswerShowsOneAndZeroPercent) {
  AddWrongAnswer();
  EXPECT_EQ(exerciseStats.wrongAnswers, 1);
  EXPECT_EQ(exerciseStats.goodAnswers, 0);
  EXPECT_TRUE(ShowsText(222, 430, Cp("1"), 4, 1));
  EXPECT_TRUE(ShowsText(222, 410, Cp("0"), 6, 1));  // the good label untouched
  EXPECT_TRUE(ShowsText(476, 410, Cp("0"), 5, 1));
  // A single digit starts at 476, so the 17 columns before it must be blank over all 17 rows.
  EXPECT_EQ(CountColour(459, 410, 475, 426, 1), 17 * 17);
}

// What speech, the class log and the result are given is what the panel shows: its
// label's 0 before the first answer, then the rounded percent.
TEST_F(Panel, TheFiguresAreThePanelsNumbers) {
  StartClock();
  // Calling the handler directly gives 54 ticks, three seconds, without waiting.
  for (int i = 0; i < 3 * 18; ++i) TimerTick();
  StopClock();
  PanelFigures f = CurrentFigures();
  EXPECT_EQ((std::vector<int>{f.good, f.wrong, f.percent, f.seconds}),
            (std::vector<int>{0, 0, 0, 3}));
  EXPECT_TRUE(ShowsText(476, 410, Cp("0"), 5, 1));
  AddGoodAnswer();
  for (int i = 0; i < 7; ++i) AddWrongAnswer();  // 12.5 % rounds up
  f = CurrentFigures();
  EXPECT_EQ((std::vector<int>{f.good, f.wrong, f.percent, f.seconds}),
            (std::vector<int>{1, 7, 13, 3}));
  EXPECT_TRUE(ShowsText(468, 410, Cp("13"), 5, 1));
}

TEST_F(Panel, ShorterPercentLeavesTheRestOfTheBoxBlank) {
  AddGoodAnswer();  // 100
  AddWrongAnswer();
  EXPECT_TRUE(ShowsText(468, 410, Cp("50"), 5, 1));
  // The margin and the place of the old hundreds digit: 9 columns by 17 rows.
  EXPECT_EQ(CountColour(459, 410, 467, 426, 1), 9 * 17);
  AddWrongAnswer();
  EXPECT_TRUE(ShowsText(468, 410, Cp("33"), 5, 1));
  EXPECT_TRUE(ShowsText(222, 430, Cp("2"), 4, 1));
}

TEST_F(Panel, TenGoodAnswersGrowLeftOverTheLabelsBlanks) {
  for (int i = 0; i < 9; ++i) AddGoodAnswer();
  EXPECT_TRUE(ShowsText(222, 410, Cp("9"), 6, 1));
  AddGoodAnswer();
  EXPECT_EQ(exerciseStats.goodAnswers, 10);
  EXPECT_TRUE(ShowsText(214, 410, Cp("10"), 6, 1));
  EXPECT_EQ(CountColour(230, 410, 230, 426, 1), 17);
  EXPECT_TRUE(ShowsText(30, 410, Cp("Jó válaszok száma:    "), 6, 1));
  // With 10 good answers this makes 10 of 100, so the percent drops to 10.
  for (int i = 0; i < 90; ++i) AddWrongAnswer();
  EXPECT_TRUE(ShowsText(214, 430, Cp("90"), 4, 1));
  EXPECT_TRUE(ShowsText(468, 410, Cp("10"), 5, 1));
}

}  // namespace
