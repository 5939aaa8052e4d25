// The 8 x 16 bitmap font: its loader and the plain and shadowed text routines.
#include "gfx/bitmapfont.h"

#include <cstdio>
#include <cstring>

#include "gfx/platform.h"

BitmapFont bitmapFont;

namespace {

constexpr std::int16_t kFileNotFound = 2;
constexpr std::int16_t kPathNotFound = 3;

const char* installedFontFolder = "";

// Opens the font in a folder ("" for the current one) and gives the error number.
// The font ships as MYFONT.DAT; a file system that tells the cases apart would not
// find it under the lower-case name.
std::int16_t OpenFont(FileVar& file, const char* folder) {
  std::int16_t error = kFileNotFound;
  for (const char* name : {"myfont.dat", "MYFONT.DAT"}) {
    char path[sizeof file.name];
    const int n = *folder ? std::snprintf(path, sizeof path, "%s/%s", folder, name)
                          : std::snprintf(path, sizeof path, "%s", name);
    if (n < 0 || n >= static_cast<int>(sizeof path)) return kPathNotFound;
    Assign(file, path);
    Reset(file);
    error = IOResult();
    if (error != kFileNotFound) return error;
  }
  return error;
}

}  // namespace

void SetInstalledFontFolder(const char* folder) { installedFontFolder = folder ? folder : ""; }

void LoadBitmapFont() {
  FileVar file;
  std::int16_t error = OpenFont(file, "");
  if ((error == kFileNotFound || error == kPathNotFound) && *installedFontFolder)
    error = OpenFont(file, installedFontFolder);
  if (error != 0) {
    WriteLine(Cp(" ■ File MYFONT.DAT not found in current directory !"));
    Halt(0);
  }
  // Read aside so that a short file never leaves a half-filled font behind.
  std::uint8_t bytes[kFontBytes];
  BlockRead(file, bytes, kFontBytes);
  if (IOResult() != 0) {
    WriteLine(Cp(" ■ Error reading MYFONT.DAT file !"));
    Close(file);
    Halt(0);
  }
  Close(file);
  std::memcpy(bitmapFont.bytes, bytes, kFontBytes);
}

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
