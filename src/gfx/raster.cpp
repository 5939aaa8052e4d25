// The software rasteriser: every drawing operation writes colour indices into the
// framebuffer, clipped at the screen's edge, rectangles inclusive of both corners.
#include "gfx/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One instance serves every drawing call. dirty starts true so that the first TakeFrameChanged
// reports a frame even if nothing was drawn.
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

GraphicsState graphics;

// Takes ints so that a centre plus an offset can pass the 16-bit range without wrapping. A clipped
// point leaves dirty as it was.
inline void Plot(int x, int y, std::uint8_t c) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  graphics.frame[y][x] = c & 0x0F;
  graphics.dirty = true;
}

// M_PI's value: the hosts' <cmath> do not all name it in standard C++.
constexpr double kPi = 3.14159265358979323846;

constexpr std::uint8_t kPaletteRegisterOf[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                 56, 57, 58, 59, 60, 61, 62, 63};

void HorizontalSpan(int x1, int x2, int y, std::uint8_t c) {
  if (y < 0 || y >= kScreenHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  // A span wholly off one side ends up crossed: 700 to 710 becomes 700 to 639. Without this return
  // the negative length would turn into a huge size_t.
  if (x1 > x2) return;
  std::memset(&graphics.frame[y][x1], c & 0x0F, static_cast<std::size_t>(x2 - x1 + 1));
  graphics.dirty = true;
}

// The midpoint circle: calls plot(dx, dy) for each pixel offset of the outline, each
// once.
template <typename F>
void ForEachCirclePoint(int r, F plot) {
  // A zero or negative radius gives the centre pixel alone.
  if (r <= 0) {
    plot(0, 0);
    return;
  }
  // Walks one octant, from the rightmost point to the diagonal, and mirrors it eight ways. The
  // sign of err decides whether x steps in: radius 3 visits (3,0), (3,1) and (2,2).
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (int i = 0; i < 8; ++i) {
      bool seen = false;  // on the diagonals and axes two octants share a point
      for (int j = 0; j < i; ++j)
        if (pts[j][0] == pts[i][0] && pts[j][1] == pts[i][1]) seen = true;
      if (!seen) plot(pts[i][0], pts[i][1]);
    }
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// The midpoint ellipse: the outline's pixel offsets; duplicates are harmless for
// plotting and for the span limits built from them.
template <typename F>
void ForEachEllipsePoint(int rx, int ry, F plot) {
  // With no width or no height the ellipse shrinks to a line through the centre; negative radii
  // count as 0. Radii 0 and 5 give a vertical line of 11 pixels.
  if (rx <= 0 || ry <= 0) {
    for (int dx = -std::max(rx, 0); dx <= std::max(rx, 0); ++dx) plot(dx, 0);
    for (int dy = -std::max(ry, 0); dy <= std::max(ry, 0); ++dy) plot(0, dy);
    return;
  }
  // 64 bits are needed: radii near 32767 make a2 * b2 about 1.15e18.
  const long long a2 = static_cast<long long>(rx) * rx;
  const long long b2 = static_cast<long long>(ry) * ry;
  auto four = [&](int x, int y) {
    plot(x, y);
    plot(-x, y);
    plot(x, -y);
    plot(-x, -y);
  };
  int x = 0, y = ry;
  // px and py are running values of 2 * b2 * x and 2 * a2 * y. While px is smaller the outline is
  // nearer flat than steep, so x advances on every step and y only sometimes.
  long long px = 0, py = 2 * a2 * y;
  long long p = b2 - a2 * ry + a2 / 4;
  while (px < py) {
    four(x, y);
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += b2 + px;
    } else {
      --y;
      py -= 2 * a2;
      p += b2 + px - py;
    }
  }
  // From here y moves on every step, so the decision value is worked out afresh at the midpoint (x
  // + 0.5, y - 1); the halves need doubles. Radii 4 and 2 arrive here at (4,0), after (0,2),
  // (1,2), (2,2) and (3,1).
  p = static_cast<long long>(b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2);
  while (y >= 0) {
    four(x, y);
    --y;
    py -= 2 * a2;
    // A positive p puts the midpoint outside the ellipse, so x stays; otherwise x moves outwards.
    if (p > 0) {
      p += a2 - py;
    } else {
      ++x;
      px += 2 * b2;
      p += a2 - py + px;
    }
  }
}

}  // namespace

void ClearFrame() {
  std::memset(graphics.frame, 0, sizeof graphics.frame);
  graphics.dirty = true;
}

void ResetPalette() {
  // EGA register bits: 0 blue, 1 green, 2 red (two thirds each), 3 blue, 4 green,
  // 5 red (one third each).
  for (int reg = 0; reg < 256; ++reg) {
    if (reg >= 64) {
      graphics.registers[reg] = {0, 0, 0};
      continue;
    }
    // Both bits set give 42 + 21 = 63, the full 6-bit level. Register 20 has bits 2 and 4 set,
    // which makes red 42, green 21 and blue 0.
    auto level = [reg](int major, int minor) {
      return static_cast<std::uint8_t>(((reg >> major) & 1) * 42 + ((reg >> minor) & 1) * 21);
    };
    graphics.registers[reg] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  graphics.dirty = true;
}

void ResetDrawingStyle() {
  graphics.color = 15;
  graphics.fillColor = 15;
  graphics.fillPattern = SolidFill;
  graphics.font = 0;
  graphics.direction = HorizDir;
  graphics.charSize = 1;
  graphics.justifyH = LeftText;
  graphics.justifyV = TopText;
}

void ResetRaster() {
  graphics = {};
  std::memset(graphics.frame, 0, sizeof graphics.frame);
  // Must follow the assignment above, which leaves the registers black.
  ResetPalette();
}

// Reading clears the flag, so a second caller would miss a change that the first has already
// taken.
bool TakeFrameChanged() {
  const bool changed = graphics.dirty;
  graphics.dirty = false;
  return changed;
}

void SetRGBPalette(std::int16_t colorRegister, std::int16_t red, std::int16_t green,
                   std::int16_t blue) {
  if (colorRegister < 0 || colorRegister > 255) return;
  // Only the low six bits count: 64 becomes 0 and is not held at 63.
  graphics.registers[colorRegister] = {static_cast<std::uint8_t>(red & 63),
                                       static_cast<std::uint8_t>(green & 63),
                                       static_cast<std::uint8_t>(blue & 63)};
  // No pixel changed, but the same indices may now show other colours, so the frame has to be
  // shown again.
  graphics.dirty = true;
}

std::uint8_t PaletteRegisterOf(std::uint8_t index) { return kPaletteRegisterOf[index & 15]; }

// Two lookups: index to palette register, then register to RGB. To recolour index 6, SetRGBPalette
// must therefore be given register 20.
Rgb6 IndexColour(std::uint8_t index) { return graphics.registers[PaletteRegisterOf(index)]; }

// Points at the live frame, so later drawing shows through it. Pixel (x, y) lies at y *
// kScreenWidth + x.
const std::uint8_t* FrameBuffer() { return &graphics.frame[0][0]; }

void SetColor(std::uint8_t color) { graphics.color = color & 0x0F; }
std::uint8_t GetColor() { return graphics.color; }

void SetFillStyle(std::uint8_t pattern, std::uint8_t color) {
  graphics.fillPattern = pattern;
  graphics.fillColor = color & 0x0F;
}

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t color) { Plot(x, y, color); }

std::uint8_t GetPixel(std::int16_t x, std::int16_t y) {
  // Off the screen the answer is 0, which a caller can't tell from a pixel of colour 0.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return graphics.frame[y][x];
}

void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Rows are clipped before the loop, so far-off corners cost no extra passes. HorizontalSpan
  // orders and clips the columns.
  const int top = std::max<int>(std::min(y1, y2), 0);
  const int bottom = std::min<int>(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) HorizontalSpan(x1, x2, y, graphics.fillColor);
}

void DrawClippedLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Bresenham, both end points included.
  int x = x1, y = y1;
  // dy is kept negative, so err can hold the balance of both axes in one sum. From (0,0) to (4,2)
  // the pixels are (0,0), (1,1), (2,1), (3,2) and (4,2).
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(x, y, colour);
    if (x == x2 && y == y2) break;
    // Taken once, so that both tests below judge the error as it was before either step changes
    // it.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  DrawClippedLine(x1, y1, x2, y2, graphics.color);
}

void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  HorizontalSpan(x1, x2, y1, graphics.color);
  HorizontalSpan(x1, x2, y2, graphics.color);
  // y is an int: a 16-bit counter could never pass a lower edge at 32767.
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    Plot(x1, y, graphics.color);
    Plot(x2, y, graphics.color);
  }
}

void Circle(std::int16_t x, std::int16_t y, std::int16_t radius) {
  ForEachCirclePoint(radius, [&](int dx, int dy) { Plot(x + dx, y + dy, graphics.color); });
}

void Arc(std::int16_t x, std::int16_t y, std::int16_t startAngle, std::int16_t endAngle,
         std::int16_t radius) {
  // Angles counter-clockwise from the right, 90 up; a range may pass 360.
  double start = std::fmod(startAngle, 360.0);
  // fmod keeps the sign of its argument, so -90 becomes 270 here.
  if (start < 0) start += 360.0;
  double span = endAngle - startAngle;
  // An end below the start runs on through 0: 300 to 30 is -270, which becomes a span of 90.
  if (span < 0) span = std::fmod(span, 360.0) + 360.0;
  ForEachCirclePoint(radius, [&](int dx, int dy) {
    // Screen rows grow downwards, so dy is negated to make 90 point up.
    double a = std::atan2(-dy, dx) * 180.0 / kPi;
    if (a < 0) a += 360.0;
    double from = a - start;
    if (from < 0) from += 360.0;
    // The small margin keeps an end point whose computed angle is a rounding error past the span.
    if (from <= span + 1e-9) Plot(x + dx, y + dy, graphics.color);
  });
}

void FillEllipse(std::int16_t x, std::int16_t y, std::int16_t xRadius, std::int16_t yRadius) {
  // The inside is every pixel between the outline's leftmost and rightmost pixel of
  // its row; the outline then goes on top in the drawing colour.
  const int ry = std::max<int>(yRadius, 0);
  int minX[2 * 512 + 1], maxX[2 * 512 + 1];
  // The cap keeps dy + rows inside the arrays: 512 gives indices 0 to 1024.
  const int rows = std::min(ry, 512);
  for (int i = 0; i <= 2 * rows; ++i) {
    // The limits start crossed, so a row that no outline point reaches stays crossed and is not
    // filled.
    minX[i] = 1 << 20;
    maxX[i] = -(1 << 20);
  }
  ForEachEllipsePoint(xRadius, yRadius, [&](int dx, int dy) {
    if (dy < -rows || dy > rows) return;
    minX[dy + rows] = std::min(minX[dy + rows], dx);
    maxX[dy + rows] = std::max(maxX[dy + rows], dx);
  });
  for (int dy = -rows; dy <= rows; ++dy)
    if (minX[dy + rows] <= maxX[dy + rows])
      HorizontalSpan(x + minX[dy + rows], x + maxX[dy + rows], y + dy, graphics.fillColor);
  ForEachEllipsePoint(xRadius, yRadius,
                      [&](int dx, int dy) { Plot(x + dx, y + dy, graphics.color); });
}

void SetTextStyle(std::uint8_t font, std::uint8_t direction, std::uint8_t charSize) {
  graphics.font = font;
  graphics.direction = direction;
  // Size 0 is stored as 1, so CurrentTextStyle doesn't hand out a zero size.
  graphics.charSize = charSize == 0 ? 1 : charSize;
}

TextStyle CurrentTextStyle() {
  return {graphics.font, graphics.direction, graphics.charSize, graphics.justifyH,
          graphics.justifyV};
}

void SetTextJustify(std::uint8_t horiz, std::uint8_t vert) {
  graphics.justifyH = horiz;
  graphics.justifyV = vert;
}
