#include "support/harness.h"

#include "platform/platform.h"

void GraphicsTest::SetUp() { ASSERT_TRUE(StartTestScreen(device)); }

void GraphicsTest::TearDown() { StopTestScreen(); }

std::uint8_t GraphicsTest::Pixel(int x, int y) const { return FrameBuffer()[y * kScreenWidth + x]; }

int GraphicsTest::CountColour(int x1, int y1, int x2, int y2, std::uint8_t c) const {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == c;
  return n;
}

const std::string kExpectedBanner =
    "\n"
    "   Kalvora 2 - algebrai kifejezések (v.1999.4.22)\n"
    "   ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
    "   Újraírták a Kalvora 2 fejlesztői, 2026\n"
    "\n";
