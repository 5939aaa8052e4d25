// The stroked serif font of the title and the hall-of-fame heading, drawn with Line
// from the Hershey Roman Triplex strokes in strokefont_data.cpp.
#include "gfx/text/strokefont.h"

#include <cmath>

#include "gfx/raster.h"

using strokefont::kGlyphs;
using strokefont::kPoints;
using strokefont::StrokeGlyph;

namespace {

// 14/15 pixel per font unit at size 4, in proportion to the size: the title at 7
// and the heading at 4 then fit their screens and the heading's "e" sits under the
// accent drawn by hand beside it.
double Scale(std::uint8_t size) { return 14.0 / 15.0 * size / 4.0; }

const StrokeGlyph* GlyphOf(std::uint8_t c) {
  if (c < strokefont::kFirstChar || c > strokefont::kLastChar) return nullptr;
  return &kGlyphs[c - strokefont::kFirstChar];
}

int AdvanceUnits(TextView text) {
  int units = 0;
  for (int i = 0; i < text.length; ++i)
    if (const StrokeGlyph* g = GlyphOf(text.chars[i])) units += g->right - g->left;
  return units;
}

// Halves round up, the same way on both sides of zero.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

void OutTextXY(std::int16_t x, std::int16_t y, TextView text) {
  // The program's only stroked font serves every text style.
  const TextStyle style = CurrentTextStyle();
  DrawStrokeText(x, y, style.charSize, style.justifyH, style.justifyV, text);
}

int StrokeTextWidth(std::uint8_t size, TextView text) {
  return Round(AdvanceUnits(text) * Scale(size));
}

void DrawStrokeText(std::int16_t x, std::int16_t y, std::uint8_t size, std::uint8_t horiz,
                    std::uint8_t vert, TextView text) {
  const double scale = Scale(size);
  const double width = AdvanceUnits(text) * scale;
  double left = x;
  if (horiz == CenterText)
    left = x - width / 2;
  else if (horiz == RightText)
    left = x - width;
  // The font-unit height that lands on y: the middle of the capitals when centred,
  // their top for TopText, the baseline for BottomText.
  double anchor = (strokefont::kCapTop + strokefont::kBaseline) / 2.0;
  if (vert == TopText)
    anchor = strokefont::kCapTop;
  else if (vert == BottomText)
    anchor = strokefont::kBaseline;

  int pen = 0;  // font units from the left end of the text
  for (int i = 0; i < text.length; ++i) {
    const StrokeGlyph* g = GlyphOf(text.chars[i]);
    if (!g) continue;
    // Each vertex is placed once and rounded; the strokes join the rounded points.
    bool penDown = false;
    int lastX = 0, lastY = 0;
    for (int p = g->first; p < g->first + g->count; ++p) {
      if (kPoints[p].x == strokefont::kPenUp) {
        penDown = false;
        continue;
      }
      const int px = Round(left + (pen + kPoints[p].x - g->left) * scale);
      const int py = Round(y + (kPoints[p].y - anchor) * scale);
      const bool alone =
          !penDown && (p + 1 == g->first + g->count || kPoints[p + 1].x == strokefont::kPenUp);
      if (penDown || alone)
        DrawClippedLine(penDown ? lastX : px, penDown ? lastY : py, px, py, GetColor());
      lastX = px;
      lastY = py;
      penDown = true;
    }
    pen += g->right - g->left;
  }
}
