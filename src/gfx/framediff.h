// Where a new frame differs from the one a device shows: devices convert and copy only
// that rectangle, so a cursor move costs a few thousand pixels, not the whole frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gfx/screen.h"

// Inclusive corners; empty when the frames are the same.
struct FrameArea {
  int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
  bool empty = false;
};

// The smallest rectangle that holds every pixel where the two 640 x 480 index frames
// differ.
inline FrameArea ChangedArea(const std::uint8_t* now, const std::uint8_t* before) {
  const auto rowDiffers = [&](int y) {
    return std::memcmp(now + y * kScreenWidth, before + y * kScreenWidth, kScreenWidth) != 0;
  };
  FrameArea area;
  while (area.top < kScreenHeight && !rowDiffers(area.top)) ++area.top;
  if (area.top == kScreenHeight) {
    area.empty = true;
    return area;
  }
  while (!rowDiffers(area.bottom)) --area.bottom;
  area.left = kScreenWidth;
  area.right = -1;
  for (int y = area.top; y <= area.bottom; ++y) {
    const std::uint8_t* a = now + y * kScreenWidth;
    const std::uint8_t* b = before + y * kScreenWidth;
    int x = 0;
    while (x < area.left && a[x] == b[x]) ++x;
    area.left = std::min(area.left, x);
    x = kScreenWidth - 1;
    while (x > area.right && a[x] == b[x]) --x;
    area.right = std::max(area.right, x);
  }
  return area;
}
