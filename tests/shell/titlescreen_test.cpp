// The title screen drawn over what is on the screen; its pixels on a cleared screen are
// the golden frame "title" (tests/wholeprogram/golden_test.cpp).
#include "shell/titlescreen.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

class TitleScreenTest : public GraphicsTest {};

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
