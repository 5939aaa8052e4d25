// The stroked headings: where the title and the hall-of-fame heading land, and the
// hand-drawn accent over the heading's "e".
#include "gfx/text/strokefont.h"

#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

struct Box {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
};

class StrokeFontTest : public GraphicsTest {
 protected:
  // Draws text centred both ways on (x, y) on a cleared screen.
  void Draw(std::int16_t x, std::int16_t y, std::uint8_t size, const Text& text) {
    ClearDevice();
    SetColor(12);
    SetTextJustify(CenterText, CenterText);
    SetTextStyle(TriplexFont, HorizDir, size);
    OutTextXY(x, y, text);
  }
  Box Drawn(int x1 = 0, int y1 = 0, int x2 = kScreenWidth - 1, int y2 = kScreenHeight - 1) const {
    Box b;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (Pixel(x, y) != 0) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
        }
    return b;
  }
  bool ColumnInked(int x, int y1, int y2) const {
    return CountColour(x, y1, x, y2, 0) < y2 - y1 + 1;
  }
};

TEST_F(StrokeFontTest, TitleFitsAboveTheSubtitle) {
  Draw(318, 72, 7, Cp("Kalvora 2"));
  const Box b = Drawn();
  EXPECT_LT(b.bottom, 130);
  EXPECT_NEAR((b.left + b.right) / 2.0, 318, 1.5);
  // No descenders: the capitals' middle is on y.
  EXPECT_NEAR((b.top + b.bottom) / 2.0, 72, 1.0);
  EXPECT_GT(b.right - b.left, 200) << "the title is the screen's big letters";
}

TEST_F(StrokeFontTest, HeadingFitsAbovePanel) {
  Draw(318, 57, 4, Cp("Legjobbak nevsora"));
  const Box b = Drawn();
  EXPECT_LT(b.bottom, 108);
  EXPECT_GT(b.top, 40);
  EXPECT_NEAR((b.left + b.right) / 2.0, 318, 1.5);
}

TEST_F(StrokeFontTest, CapitalHeightGrowsWithTheSize) {
  Draw(318, 57, 4, Cp("H"));
  const Box four = Drawn();
  Draw(318, 72, 7, Cp("H"));
  const Box seven = Drawn();
  EXPECT_NEAR(four.bottom - four.top + 1, 21, 1);
  EXPECT_NEAR(seven.bottom - seven.top + 1, 35, 1);
  EXPECT_NEAR((four.top + four.bottom) / 2.0, 57, 0.5);
}

TEST_F(StrokeFontTest, HeadingsESitsUnderTheHandDrawnAccent) {
  // The accent's strokes in the heading's colour run from x 373..374 at y 53 up to
  // x 376..377 at y 48.
  constexpr int kAccentLeft = 373, kAccentRight = 377, kAccentBottom = 53;
  Draw(318, 57, 4, Cp("Legjobbak nevsora"));
  const Box text = Drawn();
  // Letters of the second word, as runs of inked columns after the word space.
  const int y1 = text.top, y2 = text.bottom;
  int x = text.left;
  int widestGap = 0, gapEnd = 0;
  for (int run = 0; x <= text.right; ++x) {
    run = ColumnInked(x, y1, y2) ? 0 : run + 1;
    if (run > widestGap) widestGap = run, gapEnd = x + 1;
  }
  auto nextLetter = [&](int from, int& left, int& right) {
    left = from;
    while (!ColumnInked(left, y1, y2)) ++left;
    right = left;
    while (ColumnInked(right + 1, y1, y2)) ++right;
  };
  int nLeft, nRight, eLeft, eRight;
  nextLetter(gapEnd, nLeft, nRight);
  nextLetter(nRight + 1, eLeft, eRight);
  EXPECT_LE(eLeft, kAccentLeft);
  EXPECT_GE(eRight, kAccentRight);
  // Centred over the letter within a few pixels, and clear of its top.
  EXPECT_NEAR((eLeft + eRight) / 2.0, (kAccentLeft + kAccentRight) / 2.0, 3);
  EXPECT_GT(Drawn(eLeft, 0, eRight, kScreenHeight - 1).top, kAccentBottom);
}

TEST_F(StrokeFontTest, JustificationPlacesTheTextOnEachSideOfThePoint) {
  const Text text = Cp("Kalvora");
  const int width = StrokeTextWidth(4, text);
  SetColor(12);
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetTextJustify(LeftText, TopText);
  OutTextXY(100, 200, text);
  const Box leftTop = Drawn();
  ClearDevice();
  SetTextJustify(RightText, BottomText);
  OutTextXY(400, 300, text);
  const Box rightBottom = Drawn();
  EXPECT_NEAR(leftTop.left, 100, 2);
  EXPECT_NEAR(leftTop.top, 200, 1);
  EXPECT_NEAR(rightBottom.right, 400, 2);
  EXPECT_NEAR(rightBottom.bottom, 300, 1);
  EXPECT_NEAR(leftTop.right - leftTop.left, width, 4);
  EXPECT_NEAR(rightBottom.right - rightBottom.left, leftTop.right - leftTop.left, 1);
}

TEST_F(StrokeFontTest, CharactersOutsideTheFontAreSkipped) {
  Draw(318, 57, 4, Cp("AB"));
  const std::vector<std::uint8_t> plain(FrameBuffer(),
                                        FrameBuffer() + kScreenWidth * kScreenHeight);
  Draw(318, 57, 4,
       Cp("A\x01"
          "é\x7f"
          "B"));
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), FrameBuffer()));
}

}  // namespace

// Strokes of a heading drawn near the edge of the 16-bit range must not wrap around
// onto the screen.
TEST_F(StrokeFontTest, TextBeyondTheCoordinateRangeDrawsNothingOnScreen) {
  struct Case {
    std::int16_t x, y;
  };
  for (const Case c : {Case{32760, 240}, Case{320, 32760}, Case{-32768, 240}, Case{320, -32768}}) {
    ClearDevice();
    SetColor(12);
    SetTextJustify(CenterText, CenterText);
    SetTextStyle(TriplexFont, HorizDir, 7);
    OutTextXY(c.x, c.y, Cp("Legjobbak névsora WWW gjpqy"));
    EXPECT_EQ(CountColour(0, 0, 639, 479, 12), 0) << c.x << "," << c.y;
  }
}
