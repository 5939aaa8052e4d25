// The result panel as every screen that takes a name on it draws it (the result, the
// hall of fame's name entry, "Ki játszik?"): the navy box in its double cyan frame
// over the middle of the board, lines of shadowed text, and the name field on the
// line of "Írd be a neved:".
#pragma once

#include <cstdint>
#include <span>

#include "gfx/colours.h"
#include "gfx/text/countedstring.h"

struct PanelLine {
  std::int16_t y;
  std::uint8_t colour;
  Text text;
};

void DrawPanelBox();
// Each line from x 160, in its own colour.
void DrawPanelLines(std::span<const PanelLine> lines);

// Character cell k of the name field: 8 x 16 pixels from (288 + 8k, 295), right of
// "Írd be a neved:".
constexpr std::int16_t kNameFieldX = 288;
constexpr std::int16_t kNameFieldY = 295;

// The lines that ask for the name: the one the field stands on, and how to end it.
inline constexpr PanelLine kNameLines[] = {
    {kNameFieldY, colour::kWhite, Cp("Írd be a neved:")},
    {325, colour::kWhite, Cp("Majd nyomd meg az <ENTER>-t.")},
};
