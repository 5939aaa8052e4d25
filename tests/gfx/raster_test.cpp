// The drawing operations' semantics the screens rely on: inclusive rectangles,
// clipping, the palette by register, and the graphics state kept between calls.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

class RasterTest : public GraphicsTest {};

// Columns 10 to 14 and rows 20 to 22 make 5 * 3 = 15 pixels; the whole screen then holds 16 with
// the single one before.
TEST_F(RasterTest, BarIsInclusiveAndOnePixelWhenCornersMeet) {
  SetFillStyle(SolidFill, 5);
  Bar(100, 100, 100, 100);
  EXPECT_EQ(CountColour(0, 0, 639, 479, 5), 1);
  EXPECT_EQ(Pixel(100, 100), 5);
  Bar(10, 20, 14, 22);
  EXPECT_EQ(CountColour(10, 20, 14, 22, 5), 15);
  EXPECT_EQ(CountColour(0, 0, 639, 479, 5), 16);
}

// The count covers the whole screen because an unchecked x of 640 in row 0 would land on the first
// pixel of row 1. The bar keeps only columns 630 to 639 and rows 470 to 479.
TEST_F(RasterTest, OffScreenPixelsAreDropped) {
  PutPixel(640, 0, 7);
  PutPixel(-1, 0, 7);
  PutPixel(0, 480, 7);
  PutPixel(0, -1, 7);
  EXPECT_EQ(CountColour(0, 0, 639, 479, 7), 0);
  PutPixel(639, 479, 7);
  EXPECT_EQ(Pixel(639, 479), 7);
  SetFillStyle(SolidFill, 9);
  Bar(630, 470, 700, 500);  // clipped, not wrapped
  EXPECT_EQ(CountColour(0, 0, 639, 479, 9), 10 * 10);
  SetColor(3);
  Line(-50, 10, 700, 10);
  EXPECT_EQ(CountColour(0, 10, 639, 10, 3), 640);
}

// Both ends count, so the sides are 101 and 51 pixels long. The 99 * 49 pixels inside keep the
// bar's colour.
TEST_F(RasterTest, RectangleDrawsOnlyItsOutline) {
  SetFillStyle(SolidFill, 2);
  Bar(200, 200, 300, 250);
  SetColor(14);
  Rectangle(200, 200, 300, 250);
  EXPECT_EQ(CountColour(200, 200, 300, 200, 14), 101);
  EXPECT_EQ(CountColour(200, 250, 300, 250, 14), 101);
  EXPECT_EQ(CountColour(200, 200, 200, 250, 14), 51);
  EXPECT_EQ(CountColour(300, 200, 300, 250, 14), 51);
  EXPECT_EQ(CountColour(201, 201, 299, 249, 2), 99 * 49);
}

// The longer direction sets the number of pixels: 10 columns apart gives 11, and the steep line, 5
// rows apart, gives 6. The second line also runs upward.
TEST_F(RasterTest, LineIncludesBothEndsAndUsesDrawingColour) {
  SetColor(11);
  Line(10, 10, 20, 15);
  EXPECT_EQ(Pixel(10, 10), 11);
  EXPECT_EQ(Pixel(20, 15), 11);
  EXPECT_EQ(CountColour(0, 0, 639, 479, 11), 11);  // one pixel per column
  Line(376, 51, 379, 46);
  EXPECT_EQ(Pixel(376, 51), 11);
  EXPECT_EQ(Pixel(379, 46), 11);
  EXPECT_EQ(CountColour(376, 46, 379, 51, 11), 6);  // one pixel per row
}

// The drawing colour survives ClearDevice, so the arc and the ellipse's outline are still drawn in
// 14 without another SetColor.
TEST_F(RasterTest, CircleArcAndEllipseStayOnTheirRadius) {
  SetColor(14);
  Circle(320, 240, 48);
  EXPECT_EQ(Pixel(368, 240), 14);
  EXPECT_EQ(Pixel(272, 240), 14);
  EXPECT_EQ(Pixel(320, 192), 14);
  EXPECT_EQ(Pixel(320, 288), 14);
  EXPECT_EQ(Pixel(320, 240), 0);
  ClearDevice();
  // 210..330 degrees is the lower third: the bottom point, none of the top.
  Arc(320, 240, 210, 330, 35);
  // Angles run counterclockwise from the right, which puts 270 degrees at the bottom, y = 240 +
  // 35. The point at 0 degrees, (355, 240), is outside the arc and stays empty.
  EXPECT_EQ(Pixel(320, 275), 14);
  EXPECT_EQ(CountColour(0, 0, 639, 240, 14), 0);
  EXPECT_EQ(Pixel(355, 240), 0);
  EXPECT_GT(CountColour(0, 241, 639, 479, 14), 30);
  ClearDevice();
  SetFillStyle(SolidFill, 13);
  // The fill style gives the inside, the drawing colour the outline. The radii 11 and 18 put the
  // outermost points at x = 89 and 111, y = 82 and 118.
  FillEllipse(100, 100, 11, 18);
  EXPECT_EQ(Pixel(100, 100), 13);
  EXPECT_EQ(Pixel(100, 82), 14);
  EXPECT_EQ(Pixel(100, 118), 14);
  EXPECT_EQ(Pixel(89, 100), 14);
  EXPECT_EQ(Pixel(111, 100), 14);
  EXPECT_EQ(Pixel(112, 100), 0);
  EXPECT_EQ(Pixel(100, 119), 0);
  // Every row of the ellipse is closed: outline at both ends, fill between.
  for (int y = 83; y <= 117; ++y) {
    int first = -1, last = -1;
    for (int x = 80; x <= 120; ++x)
      if (Pixel(x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_EQ(Pixel(first, y), 14) << y;
    ASSERT_EQ(Pixel(last, y), 14) << y;
    for (int x = first; x <= last; ++x) ASSERT_NE(Pixel(x, y), 0) << x << "," << y;
  }
}

// An index shows its colour through a register: index 6 looks at register 20, so writing register
// 6 changes none of the 16 visible colours.
TEST_F(RasterTest, PaletteIsSetByRegisterNotByIndex) {
  StartTestPlatform(device);  // graphics mode without the game's palette
  std::int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  // The mode's start colours of the indices the game never recolours.
  struct Expect {
    std::uint8_t index, r, g, b;
  };
  for (Expect e : {Expect{0, 0, 0, 0}, Expect{12, 63, 21, 21}, Expect{14, 63, 63, 21},
                   Expect{15, 63, 63, 63}}) {
    const Rgb6 c = IndexColour(e.index);
    EXPECT_EQ(c.r, e.r);
    EXPECT_EQ(c.g, e.g);
    EXPECT_EQ(c.b, e.b);
  }
  Rgb6 before[16];
  for (int i = 0; i < 16; ++i) before[i] = IndexColour(static_cast<std::uint8_t>(i));
  SetRGBPalette(6, 0, 63, 0);  // register 6 is shown by no index
  for (int i = 0; i < 16; ++i) {
    const Rgb6 c = IndexColour(static_cast<std::uint8_t>(i));
    EXPECT_TRUE(c.r == before[i].r && c.g == before[i].g && c.b == before[i].b) << i;
  }
  SetRGBPalette(20, 0, 63, 0);
  EXPECT_EQ(IndexColour(6).g, 63);
  EXPECT_EQ(IndexColour(6).r, 0);
  // Six bits become eight by repeating the top two bits at the bottom: 63 gives 252 + 3 = 255, and
  // 21 gives 84 + 1 = 85.
  EXPECT_EQ(Expand6To8(63), 255);
  EXPECT_EQ(Expand6To8(21), 85);
  EXPECT_EQ(Expand6To8(0), 0);
}

// The device gets 8-bit colours: the 23, 17, 8 of index 8 arrive as 93, 69, 32. The frame itself
// still holds indices.
TEST_F(RasterTest, PresentedColoursAreTheExpandedPalette) {
  SetFillStyle(SolidFill, 6);
  Bar(0, 0, 0, 0);
  PresentIfChanged();
  const Rgb8 green = device.LastColours()[6];
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.b, 0);
  const Rgb8 brown = device.LastColours()[8];  // register 56: 23, 17, 8
  EXPECT_EQ(brown.r, (23 << 2) | (23 >> 4));
  EXPECT_EQ(brown.g, (17 << 2) | (17 >> 4));
  EXPECT_EQ(brown.b, (8 << 2) | (8 >> 4));
  EXPECT_EQ(device.LastFrame()[0], 6);
  const int presents = device.PresentCount();
  PresentIfChanged();  // nothing changed: nothing is sent again
  EXPECT_EQ(device.PresentCount(), presents);
}

// Bar takes the fill colour and Rectangle the drawing colour, so setting or using one must not
// disturb the other.
TEST_F(RasterTest, GraphicsStateIsKeptBetweenCalls) {
  SetColor(9);
  SetFillStyle(SolidFill, 4);
  Bar(0, 0, 3, 3);
  Rectangle(10, 10, 12, 12);
  EXPECT_EQ(GetColor(), 9);
  EXPECT_EQ(Pixel(1, 1), 4);
  EXPECT_EQ(Pixel(10, 10), 9);
  PutPixel(50, 50, 2);
  EXPECT_EQ(GetColor(), 9);  // PutPixel takes its own colour and leaves the state
}

// Has its own device and no fixture, so it starts and stops the platform itself. CloseGraph has to
// cope with a graphics mode that was never opened.
TEST(GraphicsMode, NoDisplayMeansInitGraphFails) {
  HeadlessDevice device;
  device.displayAvailable = false;
  StartTestPlatform(device);
  std::int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  EXPECT_NE(GraphResult(), grOk);
  CloseGraph();
  EXPECT_FALSE(device.DisplayOpen());
  StopTestScreen();
}

}  // namespace
