// The program's 8 x 16 bitmap font (read from MYFONT.DAT at start-up by the shell's
// font file loader) and the two routines that draw text with it.
#pragma once

#include <cstdint>

#include "gfx/text/countedstring.h"

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kFontBytes = 256 * kGlyphHeight;

// 256 glyphs of 16 row bytes in code order; bit 7 of a row byte is the leftmost pixel.
struct BitmapFont {
  std::uint8_t bytes[kFontBytes];
};

extern BitmapFont bitmapFont;

// The glyph pixels alone, in the drawing colour.
void DrawFontText(std::int16_t x, std::int16_t y, TextView text);
// The glyph pixels with a shadow in colour 0 on their upper and right sides.
void DrawShadowText(std::int16_t x, std::int16_t y, TextView text);
