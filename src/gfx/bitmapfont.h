// The program's 8 x 16 bitmap font, read from MYFONT.DAT at start-up, and the two
// routines that draw text with it.
#pragma once

#include <cstdint>

#include "gfx/countedstring.h"

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kFontBytes = 256 * kGlyphHeight;

// 256 glyphs of 16 row bytes in code order; bit 7 of a row byte is the leftmost pixel.
struct BitmapFont {
  std::uint8_t bytes[kFontBytes];
};

extern BitmapFont bitmapFont;

// Reads the font or ends the program with its console message and exit code 0.
// The current folder is looked in first, then the installation's font folder.
void LoadBitmapFont();

// The folder of an installed copy's font (UTF-8, without a trailing separator), looked
// in when the current folder holds none; empty for none. Not owned; must stay alive.
void SetInstalledFontFolder(const char* folder);

// The glyph pixels alone, in the drawing colour.
void DrawFontText(std::int16_t x, std::int16_t y, TextView text);
// The glyph pixels with a shadow in colour 0 on their upper and right sides.
void DrawShadowText(std::int16_t x, std::int16_t y, TextView text);
