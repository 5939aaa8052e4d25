/*
 * Checks ChangedArea on pairs of frames that differ only in listed pixels. Each case fills a frame
 * with colour 1, sets the listed pixels of its copy to 2 and compares the returned inclusive
 * rectangle with the table.
 */
#include "gfx/framediff.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(ChangedArea, TheSmallestRectangleAroundEveryChangedPixel) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // x, y
    FrameArea area;
  };
  // The sides may come from different pixels: (300, 10) gives right and top, (20, 400) left and
  // bottom.
  const Case cases[] = {
      {"the same frame", {}, {0, 0, kScreenWidth - 1, kScreenHeight - 1, true}},
      {"one pixel", {{5, 7}}, {5, 7, 5, 7, false}},
      {"the two far corners", {{0, 0}, {639, 479}}, {0, 0, 639, 479, false}},
      {"a pixel on each of two rows", {{300, 10}, {20, 400}}, {20, 10, 300, 400, false}},
      {"the last column alone", {{639, 200}, {639, 201}}, {639, 200, 639, 201, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> before(kScreenWidth * kScreenHeight, 1), now = before;
    for (const auto& [x, y] : c.changed) now[y * kScreenWidth + x] = 2;
    const FrameArea area = ChangedArea(now.data(), before.data());
    EXPECT_EQ(area.empty, c.area.empty);
    // An empty result has no meaningful corners, so those in the first row are not compared.
    if (area.empty) continue;
    EXPECT_EQ(area.left, c.area.left);
    EXPECT_EQ(area.top, c.area.top);
    EXPECT_EQ(area.right, c.area.right);
    EXPECT_EQ(area.bottom, c.area.bottom);
  }
}

}  // namespace
