// The hall-of-fame list and the exercise result panel, as the player sees them.
#include <gtest/gtest.h>

#include <vector>

#include "exercise/boardscreen.h"
#include "exercise/exercise_support.h"
#include "exercise/playloop.h"
#include "exercise/result.h"
#include "exercise/stats.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kListPanel = 1;

using Frame = std::vector<std::uint8_t>;

Frame Snapshot() { return {FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight}; }

class ListScreenTest : public GraphicsTest {};

// The list of a table with accents, pixel for pixel, is the golden frame
// "hall_of_fame" (tests/wholeprogram/golden_test.cpp).
TEST_F(ListScreenTest, OneKeyClosesItAndTheRestIsLeftForTheCaller) {
  hallOfFame = DefaultHallOfFame();
  device.Keys({' ', 'x'});
  ShowHallOfFame();
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_FALSE(KeyPressed());
}

TEST_F(ListScreenTest, DefaultTableShowsTenUnknownPlayersInAlternatingColours) {
  hallOfFame = DefaultHallOfFame();
  device.Extended(59);
  ShowHallOfFame();
  for (int place = 1; place <= kPlaces; ++place) {
    SCOPED_TRACE(place);
    const int y = 150 + 25 * place;
    const std::uint8_t colour = place % 2 ? 6 : 4;
    EXPECT_TRUE(ShowsText(149, y, Cp("ismeretlen"), colour, kListPanel));
    EXPECT_TRUE(ShowsText(391, y, Cp("0 %"), colour, kListPanel));
    EXPECT_TRUE(ShowsText(475, y, Cp("999 mp"), colour, kListPanel));
  }
  // An extended key closes it too; its second code is still waiting.
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 59);
}

// ---- The result panel ----------------------------------------------------------------

class ResultScreenTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    DrawBoardScreen();
    board_ = Snapshot();
    play.cursorColumn = 1;
    play.cursorRow = 2;
    ShowCursor(play.cursorColumn, play.cursorRow);
    exerciseStats = {};
    exerciseStats.goodAnswers = 8;
    exerciseStats.seconds = 42;
  }

  Frame board_;
  PlayState play;
};

// The panels themselves, pixel for pixel, are the golden frames "result_enters" and
// "result_stays_out" (tests/wholeprogram/golden_test.cpp).
TEST_F(ResultScreenTest, AGoodResultAsksForTheNameAndShowsTheList) {
  hallOfFame = DefaultHallOfFame();
  exerciseStats.wrongAnswers = 56;  // 12.5 % rounds up to 13
  play.finished = true;
  device.Text("Ödön", 100).Key(13, 100).Keys({' ', 'x', 27}, 100);
  ShowExerciseResult(play, TakeResult(play));

  EXPECT_TRUE(SameEntry(hallOfFame.entries[0], Entry("Ödön", 13, 42)));
  EXPECT_TRUE(SameEntry(hallOfFame.entries[1], DefaultHallOfFame().entries[1]));
  // The list shows the new first place; the keys after the closing one are gone.
  EXPECT_TRUE(ShowsText(149, 175, Cp("Ödön"), 6, kListPanel));
  EXPECT_TRUE(ShowsText(383, 175, Cp("13 %"), 6, kListPanel));
  EXPECT_TRUE(ShowsText(483, 175, Cp("42 mp"), 6, kListPanel));
  EXPECT_FALSE(KeyPressed());
}

TEST_F(ResultScreenTest, AResultOutsideTheTableWaitsForOneKey) {
  for (ScoreEntry& e : hallOfFame.entries) e = Entry("Best", 100, 0);
  const HallOfFame before = hallOfFame;
  exerciseStats.wrongAnswers = 1;
  play.finished = true;
  device.Key('k', 300).Keys({'x', 27});
  ShowExerciseResult(play, TakeResult(play));

  EXPECT_EQ(BytesOf(hallOfFame), BytesOf(before));
  EXPECT_EQ(device.Now(), 300000u);  // it waited for the key
  EXPECT_FALSE(KeyPressed());
}

TEST_F(ResultScreenTest, AnAbandonedExerciseOnlyLosesItsCursor) {
  hallOfFame = DefaultHallOfFame();
  play.finished = false;
  device.Keys({'a', 27, 13});
  ShowExerciseResult(play, TakeResult(play));
  EXPECT_EQ(Snapshot(), board_);
  EXPECT_EQ(BytesOf(hallOfFame), BytesOf(DefaultHallOfFame()));
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(device.Now(), 0u);
}

}  // namespace
