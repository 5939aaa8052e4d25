/*
 * Draws the result panel, box before lines, because the box's filled bar would cover text already
 * there.
 */
#include "halloffame/namepanel.h"

#include "gfx/text/bitmapfont.h"
#include "platform/platform.h"

namespace {
constexpr std::int16_t kTextX = 160;
}

void DrawPanelBox() {
  SetFillStyle(SolidFill, colour::kNavy);
  Bar(120, 150, 520, 370);
  SetColor(colour::kCyan);
  Rectangle(120, 150, 520, 370);
  // Two pixels outside the first frame on each side.
  Rectangle(118, 148, 522, 372);
}

void DrawPanelLines(std::span<const PanelLine> lines) {
  for (const PanelLine& line : lines) {
    SetColor(line.colour);
    DrawShadowText(kTextX, line.y, line.text);
  }
}
