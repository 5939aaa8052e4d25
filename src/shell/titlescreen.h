// The title screen with the three menu buttons, and a fourth for practice where it is
// offered.
#pragma once

#include <cstdint>

#include "gfx/text/countedstring.h"

void DrawButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, TextView caption,
                std::uint8_t fillColour);
// With `practice`, "3 - Gyakorlás" stands between the hall of fame and Esc, and the
// buttons lie 60 pixels apart from y 215 to 395; without it the title is the game's own.
void DrawTitleScreen(bool practice = false);

// The key of the practice button.
constexpr std::uint8_t kKeyPractice = '3';
