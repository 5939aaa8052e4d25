/*
 * Sets up and takes down the screen around each graphics test, reads pixels back, and compares the
 * records of two runs. The pixel helpers read FrameBuffer(), not the copy the device keeps of the
 * last presented frame. SameFrames and SameTones both go through SameLists and differ only in the
 * element comparison they pass.
 */
#include "support/harness.h"

#include "platform/platform.h"

// A fatal failure here makes the test framework skip the test body, so no test draws on a screen
// that did not start.
void GraphicsTest::SetUp() { ASSERT_TRUE(StartTestScreen(device)); }

void GraphicsTest::TearDown() { StopTestScreen(); }

std::uint8_t GraphicsTest::Pixel(int x, int y) const { return FrameBuffer()[y * kScreenWidth + x]; }

int GraphicsTest::CountColour(int x1, int y1, int x2, int y2, std::uint8_t c) const {
  int n = 0;
  // Each match adds 1. Both ends count, so x from 2 to 4 covers three pixels; a reversed range
  // gives 0.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == c;
  return n;
}

namespace {

// Compares two lists element by element with same(x, y).
template <typename T, typename Same>
::testing::AssertionResult SameLists(const std::vector<T>& a, const std::vector<T>& b,
                                     const char* what, Same same) {
  // Sizes come first because the loop below uses one index for both lists.
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << a.size() << " " << what << "s against " << b.size();
  std::size_t first = a.size(), differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) {
      if (differing++ == 0) first = i;
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << " " << first << " differs (" << differing << " of " << a.size() << " do)";
}

}  // namespace

::testing::AssertionResult SameFrames(const std::vector<std::vector<std::uint8_t>>& a,
                                      const std::vector<std::vector<std::uint8_t>>& b) {
  return SameLists(a, b, "frame", [](const auto& x, const auto& y) { return x == y; });
}

::testing::AssertionResult SameTones(const std::vector<ToneRecord>& a,
                                     const std::vector<ToneRecord>& b) {
  return SameLists(a, b, "tone", [](const ToneRecord& x, const ToneRecord& y) {
    return x.hz == y.hz && x.startMicros == y.startMicros && x.lengthMicros == y.lengthMicros;
  });
}

const std::string kExpectedBanner =
    "\n"
    "   Kalvora 2 - algebrai kifejezések (v.1999.4.22)\n"
    "   ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
    "   Újraírták a Kalvora 2 fejlesztői, 2026\n"
    "\n";
