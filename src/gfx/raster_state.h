// The rasteriser's state, shared by its source files and the stroked font.
#pragma once

#include <cstdint>

#include "gfx/raster.h"

namespace raster_internal {

struct GraphicsState {
  std::uint8_t frame[kScreenHeight][kScreenWidth];
  Rgb6 registers[256];
  std::uint8_t color = 15;
  std::uint8_t fillColor = 15;
  std::uint8_t fillPattern = SolidFill;
  std::uint8_t font = 0;
  std::uint8_t direction = HorizDir;
  std::uint8_t charSize = 1;
  std::uint8_t justifyH = LeftText;
  std::uint8_t justifyV = TopText;
  bool dirty = true;
};

extern GraphicsState graphics;

inline void Plot(int x, int y, std::uint8_t c) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  graphics.frame[y][x] = c & 0x0F;
  graphics.dirty = true;
}

// A line in a colour, both end points included, on plain ints so that the stroked
// font's points beyond the 16-bit range do not wrap around; clipped by Plot.
void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour);

}  // namespace raster_internal
