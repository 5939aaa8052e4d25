// The title screen, pixel for pixel.
#include "shell/titlescreen.h"

#include <gtest/gtest.h>

#include "gfx/platform.h"
#include "support/golden.h"
#include "support/harness.h"

namespace {

class TitleScreenTest : public GraphicsTest {};

TEST_F(TitleScreenTest, MatchesItsGoldenFrame) {
  ClearDevice();
  DrawTitleScreen();
  EXPECT_TRUE(MatchesGoldenFrame("title"));
}

TEST_F(TitleScreenTest, ButtonOutlinesAndFillsAreInTheirColours) {
  ClearDevice();
  DrawTitleScreen();
  for (int top : {215, 275, 335}) {
    const int bottom = top + 30;
    EXPECT_EQ(CountColour(210, top, 430, top, 14), 221) << top;
    EXPECT_EQ(CountColour(210, bottom, 430, bottom, 14), 221) << top;
    EXPECT_EQ(CountColour(210, top, 210, bottom, 14), 31) << top;
    EXPECT_EQ(CountColour(430, top, 430, bottom, 14), 31) << top;
    // Inside: the fill, except the caption's glyph pixels in yellow.
    const int inside = 219 * 29;
    const int fill = CountColour(211, top + 1, 429, bottom - 1, 8);
    const int glyphs = CountColour(211, top + 1, 429, bottom - 1, 14);
    EXPECT_EQ(fill + glyphs, inside) << top;
    EXPECT_GT(glyphs, 50) << top;
    // The caption's 16 rows are top + 8 .. top + 23, from x = 225 on.
    EXPECT_EQ(CountColour(211, top + 1, 429, top + 7, 14), 0) << top;
    EXPECT_EQ(CountColour(211, top + 24, 429, bottom - 1, 14), 0) << top;
    EXPECT_EQ(CountColour(211, top + 1, 224, bottom - 1, 14), 0) << top;
  }
  // The longest caption, 23 characters from x 225, ends at x 408.
  EXPECT_EQ(CountColour(409, 276, 429, 304, 14), 0);
}

TEST_F(TitleScreenTest, SubtitleAndTitleHaveTheirShadowToTheUpperRight) {
  ClearDevice();
  DrawTitleScreen();
  // The subtitle's main layer covers x 388..547, y 132..147; the shadow layer shows
  // only up and to the right of it.
  EXPECT_GT(CountColour(388, 132, 547, 147, 12), 100);
  EXPECT_EQ(CountColour(0, 128, 387, 160, 12) + CountColour(548, 128, 639, 160, 12), 0);
  EXPECT_GT(CountColour(390, 130, 549, 145, 8), 10);
  EXPECT_EQ(CountColour(0, 148, 639, 160, 8), 0);
  // The stroked title fits above the subtitle, and its shadow never lies below or left
  // of the whole title.
  EXPECT_GT(CountColour(0, 0, 639, 129, 12), 200);
  EXPECT_EQ(CountColour(0, 0, 639, 129, 8) > 0, true);
}

TEST_F(TitleScreenTest, DrawingOnAnUnclearedScreenChangesOnlyItsElements) {
  SetFillStyle(SolidFill, 5);
  Bar(0, 0, 639, 479);
  DrawTitleScreen();
  // Outside the title's band and the subtitle and buttons, the screen keeps colour 5.
  EXPECT_EQ(CountColour(0, 160, 639, 214, 5), 640 * 55);
  EXPECT_EQ(CountColour(0, 366, 639, 479, 5), 640 * 114);
  EXPECT_EQ(CountColour(0, 215, 209, 365, 5), 210 * 151);
  EXPECT_EQ(CountColour(431, 215, 639, 365, 5), 209 * 151);
  EXPECT_EQ(CountColour(210, 246, 430, 274, 5), 221 * 29);
}

}  // namespace
