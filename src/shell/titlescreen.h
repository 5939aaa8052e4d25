// The title screen with the three menu buttons.
#pragma once

#include <cstdint>

#include "gfx/text/countedstring.h"

void DrawButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, TextView caption,
                std::uint8_t fillColour);
void DrawTitleScreen();
