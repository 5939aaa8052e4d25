// Plain and shadowed bitmap text, on synthetic glyphs where the case needs exact
// pixels and on the real font where it needs every shape.
#include "gfx/text/bitmapfont.h"

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kBackground = 5;

class BitmapTextTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    Repaint();
  }
  // Shadow is colour 0, so the screen is painted in another colour to show it.
  static void Repaint() {
    SetFillStyle(SolidFill, kBackground);
    Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  }
  std::vector<std::uint8_t> Frame() const {
    return {FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight};
  }
  static void SetGlyph(std::uint8_t code, const std::uint8_t (&rows)[kGlyphHeight]) {
    std::memcpy(&bitmapFont.bytes[code * kGlyphHeight], rows, kGlyphHeight);
  }
  static TextView One(const std::uint8_t& code) { return TextView(&code, 1); }
};

using Cells = std::set<std::pair<int, int>>;  // (column u, row k)

// The shadow as a set: empty pixels in columns 1..7 and rows 0..14 with a glyph pixel
// left, below or below left of them; plus the pixel above right of each of those that
// lies in columns 1..6 and rows 1..14, when it is empty.
Cells ShadowBySets(const std::uint8_t* glyph) {
  auto lit = [glyph](int u, int k) {
    return u >= 0 && u < 8 && k >= 0 && k < 16 && (glyph[k] & (0x80 >> u));
  };
  Cells direct, all;
  for (int u = 1; u <= 7; ++u)
    for (int k = 0; k <= 14; ++k)
      if (!lit(u, k) && (lit(u - 1, k) || lit(u, k + 1) || lit(u - 1, k + 1)))
        direct.insert({u, k});
  all = direct;
  for (const auto& [u, k] : direct)
    if (u <= 6 && k >= 1 && !lit(u + 1, k - 1)) all.insert({u + 1, k - 1});
  return all;
}

TEST_F(BitmapTextTest, SinglePixelGlyphsCastTheirShadow) {
  struct Case {
    int u, k;
    Cells shadow;
  };
  const Case cases[] = {
      {3, 5, {{4, 5}, {3, 4}, {4, 4}, {4, 3}, {5, 4}, {5, 3}}},
      {7, 5, {{7, 4}}},  // nothing to the right of column 7
      {3, 0, {{4, 0}}},  // nothing above row 0
      {0, 15, {{1, 14}, {2, 13}}},
  };
  const int x = 200, y = 100;
  const std::uint8_t code = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel (" << c.u << ", " << c.k << ")");
    Repaint();
    std::uint8_t rows[kGlyphHeight] = {};
    rows[c.k] = static_cast<std::uint8_t>(0x80 >> c.u);
    SetGlyph(code, rows);
    SetColor(14);
    DrawShadowText(x, y, One(code));
    EXPECT_EQ(Pixel(x + c.u, y + c.k), 14);
    for (int k = 0; k < kGlyphHeight; ++k)
      for (int u = 0; u < kGlyphWidth; ++u)
        if (u != c.u || k != c.k) {
          EXPECT_EQ(Pixel(x + u, y + k), c.shadow.count({u, k}) ? 0 : kBackground)
              << "at (" << u << ", " << k << ")";
        }
    // Nothing outside the cell.
    EXPECT_EQ(CountColour(x - 8, y - 8, x + 15, y + 23, kBackground),
              24 * 32 - 1 - static_cast<int>(c.shadow.size()));
  }
}

TEST_F(BitmapTextTest, ShadowOfEveryRealGlyphIsTheSetDescription) {
  SetColor(14);
  for (int code = 0; code < 256; ++code) {
    const std::uint8_t c = static_cast<std::uint8_t>(code);
    const int x = 8 * (code % 64), y = 20 * (code / 64);
    DrawShadowText(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), One(c));
    const std::uint8_t* glyph = &bitmapFont.bytes[code * kGlyphHeight];
    const Cells shadow = ShadowBySets(glyph);
    for (int k = 0; k < kGlyphHeight; ++k)
      for (int u = 0; u < kGlyphWidth; ++u) {
        const int expected = (glyph[k] & (0x80 >> u)) ? 14 : shadow.count({u, k}) ? 0 : kBackground;
        ASSERT_EQ(Pixel(x + u, y + k), expected)
            << "code " << code << " at (" << u << ", " << k << ")";
      }
  }
}

TEST_F(BitmapTextTest, ColourZeroCastsNoShadow) {
  const Text text = Cp("Kalvora ő² ÁRVÍZTŰRŐ");
  SetColor(0);
  DrawFontText(10, 10, text);
  const std::vector<std::uint8_t> plain = Frame();
  Repaint();
  SetColor(0);
  DrawShadowText(10, 10, text);
  EXPECT_EQ(Frame(), plain);
  EXPECT_GT(CountColour(10, 10, 10 + 8 * text.length - 1, 25, 0), 100);
}

TEST_F(BitmapTextTest, CharactersTakeConsecutiveCellsWithBit7Leftmost) {
  std::uint8_t leftColumn[kGlyphHeight], rightColumn[kGlyphHeight];
  std::memset(leftColumn, 0x80, sizeof leftColumn);
  std::memset(rightColumn, 0x01, sizeof rightColumn);
  SetGlyph('A', leftColumn);  // bytes 1040..1055
  SetGlyph('B', rightColumn);
  SetColor(14);
  DrawFontText(100, 50, Cp("AB"));
  EXPECT_EQ(CountColour(100, 50, 100, 65, 14), 16);
  EXPECT_EQ(CountColour(115, 50, 115, 65, 14), 16);
  EXPECT_EQ(CountColour(0, 0, kScreenWidth - 1, kScreenHeight - 1, 14), 32);
  // The shadow of the left column falls in column 1 of the first cell and never into
  // the second cell from the right column of the first.
  Repaint();
  SetColor(14);
  DrawShadowText(100, 50, Cp("AB"));
  EXPECT_EQ(CountColour(101, 50, 101, 64, 0), 15);
  EXPECT_EQ(CountColour(102, 50, 102, 63, 0), 14);
  EXPECT_EQ(CountColour(100, 50, 115, 65, 14), 32);
  EXPECT_EQ(CountColour(103, 49, 114, 66, kBackground), 12 * 18);
}

TEST_F(BitmapTextTest, RedrawingPlainKeepsTheShadow) {
  const Text text = Cp("Eredményesség");
  SetColor(14);
  DrawShadowText(300, 200, text);
  const std::vector<std::uint8_t> before = Frame();
  SetColor(12);
  DrawFontText(300, 200, text);
  const std::vector<std::uint8_t> after = Frame();
  int shadow = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(after[i], before[i] == 14 ? 12 : before[i]) << "pixel " << i;
    shadow += before[i] == 0;
  }
  EXPECT_GT(shadow, 0);
}

TEST_F(BitmapTextTest, EmptyTextDrawsNothingAndKeepsTheState) {
  const std::vector<std::uint8_t> before = Frame();
  SetColor(14);
  DrawFontText(100, 100, Text{});
  DrawShadowText(100, 100, Text{});
  EXPECT_EQ(Frame(), before);
  EXPECT_EQ(GetColor(), 14);
}

}  // namespace
