// The 8 x 16 bitmap font and the plain and shadowed text routines.
#include "gfx/text/bitmapfont.h"

#include "gfx/raster.h"

BitmapFont bitmapFont;

void DrawFontText(std::int16_t x, std::int16_t y, TextView text) {
  const std::uint8_t colour = GetColor();
  for (int i = 0; i < text.length; ++i) {
    const std::uint8_t* glyph = &bitmapFont.bytes[text.chars[i] * kGlyphHeight];
    const int left = x + kGlyphWidth * i;
    for (int k = 0; k < kGlyphHeight; ++k)
      for (int u = kGlyphWidth - 1; u >= 0; --u)
        if (glyph[k] & (0x80 >> u))
          PutPixel(static_cast<std::int16_t>(left + u), static_cast<std::int16_t>(y + k), colour);
  }
}

void DrawShadowText(std::int16_t x, std::int16_t y, TextView text) {
  constexpr std::int16_t kEmpty = -1;
  constexpr std::int16_t kShadow = 0;
  const std::int16_t colour = GetColor();
  for (int i = 0; i < text.length; ++i) {
    const std::uint8_t* glyph = &bitmapFont.bytes[text.chars[i] * kGlyphHeight];
    const int left = x + kGlyphWidth * i;
    std::int16_t grid[kGlyphWidth][kGlyphHeight];

    for (int k = 0; k < kGlyphHeight; ++k)
      for (int u = kGlyphWidth - 1; u >= 0; --u)
        grid[u][k] = (glyph[k] & (0x80 >> u)) ? colour : kEmpty;

    // Only glyph cells are above 0, and marking never turns a glyph cell into shadow,
    // so the order of the visits does not change the result. Colour 0 casts nothing.
    for (int u = kGlyphWidth - 1; u >= 1; --u)
      for (int k = 0; k <= kGlyphHeight - 2; ++k) {
        if (grid[u][k] == kEmpty &&
            (grid[u - 1][k] > 0 || grid[u][k + 1] > 0 || grid[u - 1][k + 1] > 0)) {
          grid[u][k] = kShadow;
          if (u <= kGlyphWidth - 2 && k >= 1 && grid[u + 1][k - 1] == kEmpty)
            grid[u + 1][k - 1] = kShadow;
        }
      }

    for (int u = kGlyphWidth - 1; u >= 0; --u)
      for (int k = 0; k < kGlyphHeight; ++k)
        if (grid[u][k] >= 0)
          PutPixel(static_cast<std::int16_t>(left + u), static_cast<std::int16_t>(y + k),
                   static_cast<std::uint8_t>(grid[u][k]));
  }
}
