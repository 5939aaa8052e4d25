// The built-in stroked serif font of the big headings.
#pragma once

#include <cstdint>

#include "gfx/text/countedstring.h"

// Draws text with Line strokes in the drawing colour, magnified by size (4 is the
// hall-of-fame heading, 7 the title), justified on (x, y) as the platform's text
// justification says. Characters the font lacks are skipped.
void DrawStrokeText(std::int16_t x, std::int16_t y, std::uint8_t size, std::uint8_t horiz,
                    std::uint8_t vert, TextView text);

// Draws text in the stroked font at the text style and justification of
// SetTextStyle and SetTextJustify.
void OutTextXY(std::int16_t x, std::int16_t y, TextView text);

// Width in pixels of text at that size, the advance the horizontal justification
// centres on.
int StrokeTextWidth(std::uint8_t size, TextView text);

// The font's glyphs in font units (x to the right, y downwards, capitals from
// kCapTop to kBaseline), generated from the Hershey Roman Triplex font.
namespace strokefont {

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kGlyphCount = kLastChar - kFirstChar + 1;
constexpr int kCapTop = -12;
constexpr int kBaseline = 9;
// A point whose x is kPenUp lifts the pen before the next point.
constexpr std::int8_t kPenUp = -128;

struct StrokePoint {
  std::int8_t x, y;
};
// A glyph spans left..right (its advance is right - left) and draws the polylines of
// kPoints[first .. first + count - 1].
struct StrokeGlyph {
  std::int8_t left, right;
  std::uint16_t first, count;
};

extern const StrokeGlyph kGlyphs[kGlyphCount];
extern const StrokePoint kPoints[];

}  // namespace strokefont
