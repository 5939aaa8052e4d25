// The play loop sleeps until a key or the next change of the clock: the seconds shown
// must still appear at the moments a loop that woke at every tick showed them, and the
// loop must not wake more often than the clock changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exercise/board.h"
#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/playloop.h"
#include "exercise/random.h"
#include "exercise/stats.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kEnter = 13, kEsc = 27;

// When tick n is counted: the first microsecond at or after n * 65536/1193182 s.
std::uint64_t TickDue(std::uint64_t n) {
  return (n * kTickDenominatorMicros + kTickNumerator - 1) / kTickNumerator;
}

struct Sample {
  std::uint64_t micros;
  std::int16_t shown;
};

class ClockWaitTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    SeedRandom(2024);
    GenerateBoard();
    pairs = PairsOf(board);
    // What the player sees whenever the loop goes to sleep.
    device.onWait = [this] {
      const std::int16_t shown = exerciseStats.shownSeconds;
      const Text text = IntText(shown);
      if (!ShowsText(484 - 8 * text.length, 430, text, 5, 1)) wrongPictures++;
      samples.push_back({device.Now(), shown});
    };
  }
  void TearDown() override {
    StopClock();
    GraphicsTest::TearDown();
  }

  // The first moment each value of the clock was on the screen while the loop waited.
  std::vector<std::uint64_t> FirstShown() const {
    std::vector<std::uint64_t> first;
    for (const Sample& s : samples)
      if (s.shown == static_cast<std::int16_t>(first.size())) first.push_back(s.micros);
    return first;
  }

  // A loop that woke at every tick drew second k at tick 18k, unless a tone was playing
  // then: the program does nothing else during a tone, so it drew it as the tone ended.
  std::uint64_t EveryTickShows(int k) const {
    const std::uint64_t due = TickDue(18ull * k);
    for (const ToneRecord& t : device.Tones())
      if (due >= t.startMicros && due < t.startMicros + t.lengthMicros)
        return t.startMicros + t.lengthMicros;
    return due;
  }

  std::vector<std::pair<Cell, Cell>> pairs;
  std::vector<Sample> samples;
  int wrongPictures = 0;
};

TEST_F(ClockWaitTest, SecondsAppearWhenAnEveryTickLoopShowedThemAndTheLoopWakesOnlyForThem) {
  // Keys at odd moments: arrows, a wrong pair whose low tone spans the change to 3 s
  // (tick 54 is due at 2966.1 ms), a pair, then a long stretch with nothing pressed.
  const Cell a = pairs[0].first, b = pairs[0].second;
  const Cell other = pairs[1].first;
  std::vector<std::uint8_t> toA, toOther, toB;
  Cell cursor{0, 0};
  AppendPick(toA, cursor, a);
  AppendPick(toOther, cursor, other);
  AppendPick(toB, cursor, a);
  AppendPick(toB, cursor, b);
  device.Extended(77, 433).Extended(75, 517);
  device.Pause(1500);  // 2450 ms
  for (std::uint8_t k : toA) device.Key(k, 0);
  device.Pause(400);  // 2850 ms: the low tone runs to 3150 ms
  for (std::uint8_t k : toOther) device.Key(k, 0);
  device.Pause(1777);
  for (std::uint8_t k : toB) device.Key(k, 0);
  device.Pause(12345);
  device.Key(kEsc);

  PlayState play;
  PlayLoop(play);
  const std::uint64_t end = device.Now();
  StopClock();

  ASSERT_EQ(device.Tones().size(), 2u);
  EXPECT_EQ(device.Tones()[0].hz, 150);
  EXPECT_EQ(device.Tones()[0].startMicros, 2850000u);
  EXPECT_EQ(device.Tones()[1].hz, 500);
  EXPECT_EQ(wrongPictures, 0);

  const std::vector<std::uint64_t> first = FirstShown();
  int expectedCount = 0;
  while (EveryTickShows(expectedCount) <= end) ++expectedCount;
  ASSERT_EQ(static_cast<int>(first.size()), expectedCount);
  for (int k = 1; k < expectedCount; ++k)
    EXPECT_EQ(first[k], EveryTickShows(k)) << "second " << k;
  EXPECT_EQ(first[3], 3150000u);  // held back by the low tone, as before

  // The long stretch without keys: one sleep per second of the clock, not 18.
  const std::uint64_t quietFrom = 6000000, quietTo = 16000000;
  int sleeps = 0;
  for (const Sample& s : samples) sleeps += s.micros >= quietFrom && s.micros < quietTo;
  EXPECT_GE(sleeps, 9);
  EXPECT_LE(sleeps, 11);
}

}  // namespace
