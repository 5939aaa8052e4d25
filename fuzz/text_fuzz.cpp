// Draws arbitrary texts at arbitrary positions with the three text routines and checks
// that each touches only the pixels of its own box, in its own colours, and leaves the
// graphics state as it found it.
//
// Input: op, x (2 bytes), y (2 bytes), colour, size, horizontal and vertical
// justification, then up to 255 text bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "gfx/text/bitmapfont.h"
#include "gfx/text/strokefont.h"
#include "platform/platform.h"

namespace {

constexpr std::uint8_t kBackground = 9;
constexpr int kHeader = 9;

struct Box {
  long left, top, right, bottom;  // inclusive; may lie beyond the screen
};

std::int16_t Int16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

// The stroked font's glyphs reach at most this many font units beside their advance
// (the capital J, whose advance is 0, reaches 14) and above or below the capitals'
// middle.
constexpr double kStrokeMarginUnits = 16;
constexpr double kStrokeReachUnits = 24;

Box StrokeBox(std::int16_t x, std::int16_t y, std::uint8_t size, std::uint8_t horiz,
              TextView text) {
  const double scale = 14.0 / 15.0 * size / 4.0;
  const double width = StrokeTextWidth(size, text);
  double left = x;
  if (horiz == CenterText) left = x - width / 2;
  if (horiz == RightText) left = x - width;
  const double margin = kStrokeMarginUnits * scale + 2;
  const double reach = 2 * kStrokeReachUnits * scale + 2;  // any vertical justification
  return {static_cast<long>(left - margin), static_cast<long>(y - reach),
          static_cast<long>(left + width + margin), static_cast<long>(y + reach)};
}

[[noreturn]] void Fail(const char* what, int x, int y) {
  std::fprintf(stderr, "text fuzz: %s at (%d, %d)\n", what, x, y);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = fuzz::StartGraphics();
  (void)ready;
  if (size < kHeader) return 0;
  const std::uint8_t op = data[0] % 3;
  const std::int16_t x = Int16(data + 1);
  const std::int16_t y = Int16(data + 3);
  std::uint8_t colour = data[5] & 15;
  if (colour == kBackground) colour = 10;
  // The game's headings use sizes 4 and 7; larger ones only cost time.
  const std::uint8_t charSize = static_cast<std::uint8_t>(1 + data[6] % 10);
  const std::uint8_t horiz = data[7] % 3;
  const std::uint8_t vert = data[8] % 3;  // BottomText, CenterText, TopText
  const std::size_t length = std::min<std::size_t>(size - kHeader, 255);
  Text text;
  for (std::size_t i = 0; i < length; ++i) text.Append(data[kHeader + i]);

  SetFillStyle(SolidFill, kBackground);
  Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  SetColor(colour);
  SetTextJustify(horiz, vert);
  SetTextStyle(TriplexFont, HorizDir, charSize);

  Box box{};
  switch (op) {
    case 0:
      DrawFontText(x, y, text);
      box = {x, y, x + 8L * text.length - 1, y + 15L};
      break;
    case 1:
      DrawShadowText(x, y, text);
      box = {x, y, x + 8L * text.length - 1, y + 15L};
      break;
    default:
      OutTextXY(x, y, text);
      box = StrokeBox(x, y, charSize, horiz, text);
      break;
  }

  if (GetColor() != colour) Fail("drawing colour changed", x, y);
  static std::uint8_t emptyRow[kScreenWidth];
  std::memset(emptyRow, kBackground, sizeof emptyRow);
  const std::uint8_t* frame = FrameBuffer();
  for (int py = 0; py < kScreenHeight; ++py) {
    const std::uint8_t* row = frame + py * kScreenWidth;
    if (std::memcmp(row, emptyRow, kScreenWidth) == 0) continue;
    for (int px = 0; px < kScreenWidth; ++px) {
      const std::uint8_t c = row[px];
      if (c == kBackground) continue;
      if (px < box.left || px > box.right || py < box.top || py > box.bottom)
        Fail("pixel outside the text's box", px, py);
      // Only the shadowed text paints a second colour, the shadow's 0.
      if (c != colour && !(op == 1 && c == 0)) Fail("pixel in a foreign colour", px, py);
    }
  }
  return 0;
}
