// The picture's place in a window or a page, for the screens a classroom has.
#include "gfx/picture_layout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
  int width, height;
  PictureLayout expected;
};

// The same table is checked against the page in tests/web/devices_test.mjs.
constexpr LayoutCase kLayouts[] = {
    {1366, 768, {171, 0, 1024, 768, 0}},    // laptop: 1x would cover 62 %
    {1280, 1024, {0, 32, 1280, 960, 2}},    // 2x covers 94 % of the height
    {1920, 1080, {320, 60, 1280, 960, 2}},  // 2x covers 89 %
    {1024, 768, {0, 0, 1024, 768, 0}},
    {768, 1024, {64, 0, 640, 480, 1}},   // portrait: 1x covers 83 % of the width, at the top
    {390, 844, {1, 0, 388, 291, 0}},     // phone: smaller than the game
    {1280, 881, {54, 1, 1172, 879, 0}},  // a browser window's inside
    {800, 600, {80, 60, 640, 480, 1}},   // exactly 80 %
    {640, 480, {0, 0, 640, 480, 1}},
    {2560, 1920, {0, 0, 2560, 1920, 4}},  // a fit that is also a whole multiple
    {0, 480, {0, 0, 0, 0, 0}},
};

TEST(PictureLayout, WholeMultipleWhenItFillsFourFifthsElseTheLargestFourByThree) {
  for (const LayoutCase& c : kLayouts) {
    const PictureLayout p = FitPicture(c.width, c.height);
    EXPECT_EQ(p.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(p.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(p.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(p.height, c.expected.height) << c.width << "x" << c.height;
    EXPECT_EQ(p.scale, c.expected.scale) << c.width << "x" << c.height;
    EXPECT_EQ(p.width * 3, p.height * 4) << c.width << "x" << c.height;
    EXPECT_LE(p.x + p.width, c.width);
    EXPECT_LE(p.y + p.height, c.height);
  }
}

TEST(PictureLayout, OutputPixelsMapToTheGamePixelsTheyShow) {
  const PictureLayout p = FitPicture(1366, 768);
  int x = -1, y = -1;
  ASSERT_TRUE(GamePixelAt(p, 171, 0, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(GamePixelAt(p, 171 + 1023, 767, x, y));
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);
  // 1.6 output pixels a game pixel: output column 171 + 8 shows game column 5.
  ASSERT_TRUE(GamePixelAt(p, 179, 8, x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
  EXPECT_FALSE(GamePixelAt(p, 170, 100, x, y));
  EXPECT_FALSE(GamePixelAt(p, 171 + 1024, 100, x, y));
  EXPECT_FALSE(GamePixelAt(FitPicture(768, 1024), 100, 480, x, y));  // below the picture
}

}  // namespace
