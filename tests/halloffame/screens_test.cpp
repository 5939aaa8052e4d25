// The hall-of-fame list and the exercise result panel, as the player sees them.
#include <gtest/gtest.h>

#include <vector>

#include "exercise/boardscreen.h"
#include "exercise/exercise_support.h"
#include "exercise/playloop.h"
#include "exercise/result.h"
#include "exercise/stats.h"
#include "gfx/keys.h"
#include "gfx/platform.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/table.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kListPanel = 1;
constexpr std::uint8_t kResultPanel = 9;

Text Join(const Text& a, const Text& b) {
  Text t = a;
  t.Append(b);
  return t;
}

using Frame = std::vector<std::uint8_t>;

Frame Snapshot() { return {FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight}; }

std::uint8_t At(const Frame& f, int x, int y) { return f[y * kScreenWidth + x]; }

class ListScreenTest : public GraphicsTest {};

TEST_F(ListScreenTest, RowsAreRightAlignedInTheirColumnsAndColours) {
  hallOfFame = DefaultHallOfFame();
  hallOfFame.entries[0] = Entry("ABCDEFGHIJKLMNOPQRST", 100, 5);
  hallOfFame.entries[1] = Entry("Ödön", 7, 999);
  hallOfFame.entries[2] = Entry("", 50, -5);
  hallOfFame.entries[3] = Entry("Béla", -12, 12345);
  device.Keys({' ', 'x'});
  ShowHallOfFame();

  struct Row {
    int place;
    int placeX, percentX, secondsX;
  } const rows[] = {
      {1, 111, 375, 491}, {2, 111, 391, 475}, {3, 111, 383, 483},  {4, 111, 375, 459},
      {5, 111, 391, 475}, {9, 111, 391, 475}, {10, 103, 391, 475},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.place);
    const ScoreEntry& e = hallOfFame.entries[r.place - 1];
    const int y = 150 + 25 * r.place;
    const std::uint8_t colour = r.place % 2 ? 6 : 4;
    EXPECT_TRUE(ShowsText(r.placeX, y, Join(IntText(static_cast<std::int16_t>(r.place)), Cp(".")),
                          colour, kListPanel));
    EXPECT_TRUE(ShowsText(149, y, e.playerName, colour, kListPanel));
    EXPECT_TRUE(
        ShowsText(r.percentX, y, Join(IntText(e.successPercent), Cp(" %")), colour, kListPanel));
    EXPECT_TRUE(
        ShowsText(r.secondsX, y, Join(IntText(e.elapsedSeconds), Cp(" mp")), colour, kListPanel));
  }
  // A 20-character name ends at x 308 (its shadow at 309); an empty one leaves its
  // column blank.
  EXPECT_EQ(CountColour(310, 175, 374, 190, kListPanel), 65 * 16);
  EXPECT_EQ(CountColour(145, 225, 382, 240, kListPanel), 238 * 16);

  EXPECT_TRUE(ShowsText(180, 137, Cp("Név"), 14, kListPanel));
  EXPECT_TRUE(ShowsText(343, 137, Cp("Eredményesség"), 14, kListPanel));
  EXPECT_TRUE(ShowsText(491, 137, Cp("Idő"), 14, kListPanel));

  // Two khaki frames with a black line between them.
  for (auto [x, y] :
       {std::pair{80, 110}, {550, 440}, {78, 108}, {552, 442}, {300, 110}, {300, 442}})
    EXPECT_EQ(Pixel(x, y), 3) << x << "," << y;
  EXPECT_EQ(Pixel(79, 300), 0);
  EXPECT_EQ(Pixel(300, 109), 0);

  // The title in light red over its dark-brown shadow, with the hand-drawn accent.
  EXPECT_GT(CountColour(150, 20, 490, 95, 12), 500);
  EXPECT_GT(CountColour(150, 20, 490, 95, 8), 100);
  EXPECT_EQ(Pixel(379, 46), 8);
  EXPECT_EQ(Pixel(373, 53), 12);
  EXPECT_EQ(Pixel(377, 48), 12);

  // One key closes the screen; the rest is left for the caller to discard.
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'x');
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

  // The panel, its double frame and the three smileys over its upper edge.
  void ExpectPanel(const Frame& f) {
    EXPECT_EQ(At(f, 300, 365), kResultPanel);
    for (auto [x, y] :
         {std::pair{120, 250}, {520, 250}, {118, 250}, {522, 250}, {250, 370}, {250, 372}})
      EXPECT_EQ(At(f, x, y), 10) << x << "," << y;
    EXPECT_EQ(At(f, 119, 250), At(board_, 119, 250));  // the board shows between the frames
    EXPECT_EQ(At(f, 250, 371), At(board_, 250, 371));
    for (int x : {130, 320, 510}) {
      SCOPED_TRACE(x);
      EXPECT_EQ(At(f, x, 134), 14);  // nose
      EXPECT_EQ(At(f, x, 152), 14);  // smile, two pixels thick at its lowest
      EXPECT_EQ(At(f, x, 153), 14);
      EXPECT_EQ(At(f, x, 150), 13);
      EXPECT_EQ(At(f, x - 14, 115), 11);  // pupils
      EXPECT_EQ(At(f, x + 14, 115), 11);
      EXPECT_EQ(At(f, x + 30, 150), 13);  // the face covers the upper frame
      EXPECT_EQ(At(f, x + 48, 120), 14);  // ring
      EXPECT_EQ(At(f, x, 69), 14);        // outline, top
      EXPECT_EQ(At(f, x, 68), At(board_, x, 68));
    }
    EXPECT_EQ(At(f, 250, 150), 10);  // the frame between the smileys
    EXPECT_TRUE(ShowsText(f.data(), 160, 180, Cp("Gratulálok !"), 15, kResultPanel));
    EXPECT_TRUE(ShowsText(f.data(), 160, 215, Cp("Sikerült megoldanod ezt a feladatot !"), 15,
                          kResultPanel));
  }

  Frame board_;
  PlayState play;
};

TEST_F(ResultScreenTest, AGoodResultAsksForTheNameAndShowsTheList) {
  hallOfFame = DefaultHallOfFame();
  exerciseStats.wrongAnswers = 56;  // 12.5 % rounds up to 13
  play.finished = true;
  Frame panel;
  device.onWait = [&] {
    if (panel.empty()) panel = Snapshot();
  };
  device.Text("Ödön", 100).Key(13, 100).Keys({' ', 'x', 27}, 100);
  const std::uint8_t menuKey = ShowExerciseResult(play);

  ASSERT_FALSE(panel.empty());
  ExpectPanel(panel);
  EXPECT_TRUE(ShowsText(panel.data(), 160, 245, Cp("Az eredményességed és az időd alapján be-"), 6,
                        kResultPanel));
  EXPECT_TRUE(ShowsText(panel.data(), 160, 265, Cp("kerültél a legjobb tanulók névsorába."), 6,
                        kResultPanel));
  EXPECT_TRUE(ShowsText(panel.data(), 160, 295, Cp("Írd be a neved:"), 15, kResultPanel));
  EXPECT_TRUE(
      ShowsText(panel.data(), 160, 325, Cp("Majd nyomd meg az <ENTER>-t."), 15, kResultPanel));
  EXPECT_TRUE(ShowsText(panel.data(), 288, 295, Cp("?"), 4, kResultPanel));
  // Nothing of the other outcome's lines.
  int stray = 0;
  for (int y = 282; y <= 293; ++y)
    for (int x = 160; x <= 487; ++x) stray += At(panel, x, y) != kResultPanel;
  EXPECT_EQ(stray, 0);

  EXPECT_TRUE(SameEntry(hallOfFame.entries[0], Entry("Ödön", 13, 42)));
  EXPECT_TRUE(SameEntry(hallOfFame.entries[1], DefaultHallOfFame().entries[1]));
  // The list shows the new first place; the keys after the closing one are gone.
  EXPECT_TRUE(ShowsText(149, 175, Cp("Ödön"), 6, kListPanel));
  EXPECT_TRUE(ShowsText(383, 175, Cp("13 %"), 6, kListPanel));
  EXPECT_TRUE(ShowsText(483, 175, Cp("42 mp"), 6, kListPanel));
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(menuKey, kNoKey);
}

TEST_F(ResultScreenTest, AResultOutsideTheTableSaysSoAndWaitsForOneKey) {
  for (ScoreEntry& e : hallOfFame.entries) e = Entry("Best", 100, 0);
  const HallOfFame before = hallOfFame;
  exerciseStats.wrongAnswers = 1;
  play.finished = true;
  device.Key('k', 300).Keys({'x', 27});
  const std::uint8_t menuKey = ShowExerciseResult(play);

  const Frame f = Snapshot();  // nothing clears the panel before the main menu
  ExpectPanel(f);
  EXPECT_TRUE(ShowsText(160, 245, Cp("Sajnos a 10 legjobb tanuló névsorába nem"), 4, kResultPanel));
  EXPECT_TRUE(ShowsText(160, 265, Cp("kerültél be. Próbáld meg újra megoldani"), 4, kResultPanel));
  EXPECT_TRUE(ShowsText(160, 285, Cp("a feladatot jobb eredményességgel és ke-"), 4, kResultPanel));
  EXPECT_TRUE(ShowsText(160, 305, Cp("vesebb idő alatt."), 4, kResultPanel));
  EXPECT_TRUE(
      ShowsText(160, 335, Cp("Ha elolvastad, nyomj meg egy billentyűt."), 15, kResultPanel));
  EXPECT_EQ(BytesOf(hallOfFame), BytesOf(before));
  EXPECT_EQ(device.Now(), 300000u);  // it waited for the key
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(menuKey, kNoKey);
}

TEST_F(ResultScreenTest, AnAbandonedExerciseOnlyLosesItsCursor) {
  hallOfFame = DefaultHallOfFame();
  play.finished = false;
  device.Keys({'a', 27, 13});
  const std::uint8_t menuKey = ShowExerciseResult(play);
  EXPECT_EQ(Snapshot(), board_);
  EXPECT_EQ(BytesOf(hallOfFame), BytesOf(DefaultHallOfFame()));
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(device.Now(), 0u);
  EXPECT_EQ(menuKey, kNoKey);
}

}  // namespace
