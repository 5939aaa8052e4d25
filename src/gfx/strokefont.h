// The built-in stroked serif font of the big headings.
#pragma once

#include <cstdint>

#include "gfx/countedstring.h"

// Draws text with Line strokes in the drawing colour, magnified by size (4 is the
// hall-of-fame heading, 7 the title), justified on (x, y) as the platform's text
// justification says. Characters the font lacks are skipped.
void DrawStrokeText(std::int16_t x, std::int16_t y, std::uint8_t size, std::uint8_t horiz,
                    std::uint8_t vert, TextView text);
