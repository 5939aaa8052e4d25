// Builds MYFONT.DAT, the game's 8 x 16 bitmap font, from PSF console fonts.
//
//   make_myfont OUTPUT FONT.psf[.gz] [MORE.psf[.gz] ...]
//
// Every code 0..255 takes the glyph of the Unicode character the game's code page
// gives it, looked up through each font's Unicode table; an earlier font wins over a
// later one. Code 0 and the no-break space 0xFF are blank. A code that no font draws
// stops the tool, so a font file with holes is never written.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "gfx/text/codepage.h"

namespace {

constexpr int kRows = 16;
using Glyph = std::vector<std::uint8_t>;  // 16 row bytes, bit 7 leftmost

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "make_myfont: %s\n", message.c_str());
  std::exit(1);
}

std::vector<std::uint8_t> ReadWhole(const std::string& path) {
  const bool gz = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
  std::FILE* in = nullptr;
  if (gz) {
    // Paths with a quote would break the command line; font paths never have one.
    if (path.find('\'') != std::string::npos) Fail("quote in path " + path);
    in = ::popen(("gzip -dc '" + path + "'").c_str(), "r");
  } else {
    in = std::fopen(path.c_str(), "rb");
  }
  if (!in) Fail("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  const int status = gz ? ::pclose(in) : std::fclose(in);
  if (status != 0) Fail("cannot read " + path);
  return bytes;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Decodes one UTF-8 character of a PSF2 table entry; advances i.
char32_t NextUtf8(const std::vector<std::uint8_t>& b, std::size_t& i, std::size_t end) {
  const std::uint8_t b0 = b[i];
  int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : 3;
  char32_t c = b0 & (extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
  if (i + static_cast<std::size_t>(extra) >= end) Fail("broken UTF-8 in Unicode table");
  for (int k = 1; k <= extra; ++k) c = (c << 6) | (b[i + static_cast<std::size_t>(k)] & 0x3F);
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

// Adds the single characters a font's Unicode table maps to its glyphs; characters
// already known from an earlier font keep their glyph. Sequences of several
// characters (combining forms) are not single codes and are skipped.
void AddFont(const std::string& path, std::map<char32_t, Glyph>& glyphs) {
  const std::vector<std::uint8_t> b = ReadWhole(path);
  std::size_t count = 0, charSize = 0, width = 8, height = 0, glyphsAt = 0;
  bool psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    const std::uint8_t mode = b[2];
    if (!(mode & 0x02)) Fail(path + " has no Unicode table");
    count = (mode & 0x01) ? 512 : 256;
    charSize = height = b[3];
    glyphsAt = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
    psf2 = true;
    if (!(Le32(b, 12) & 1)) Fail(path + " has no Unicode table");
    glyphsAt = Le32(b, 8);
    count = Le32(b, 16);
    charSize = Le32(b, 20);
    height = Le32(b, 24);
    width = Le32(b, 28);
  } else {
    Fail(path + " is not a PSF font");
  }
  if (width != 8 || height != kRows || charSize != kRows) Fail(path + " is not an 8 x 16 font");
  std::size_t at = glyphsAt + count * charSize;
  if (at > b.size()) Fail(path + " is cut short");

  for (std::size_t g = 0; g < count; ++g) {
    const Glyph glyph(b.begin() + static_cast<std::ptrdiff_t>(glyphsAt + g * charSize),
                      b.begin() + static_cast<std::ptrdiff_t>(glyphsAt + (g + 1) * charSize));
    bool inSequence = false;
    for (;;) {
      if (at >= b.size()) Fail(path + ": Unicode table cut short");
      char32_t c;
      if (psf2) {
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          ++at;
          inSequence = true;
          continue;
        }
        c = NextUtf8(b, at, b.size());
      } else {
        if (at + 1 >= b.size()) Fail(path + ": Unicode table cut short");
        c = b[at] | (b[at + 1] << 8);
        at += 2;
        if (c == 0xFFFF) break;
        if (c == 0xFFFE) {
          inSequence = true;
          continue;
        }
      }
      if (!inSequence) glyphs.emplace(c, glyph);
    }
  }
}

// Shapes that console fonts file under a sibling character: the pointers of codes
// 0x10 and 0x11 are drawn as the black triangles.
char32_t Equivalent(char32_t c) {
  switch (c) {
    case 0x25BA:
      return 0x25B6;  // black right-pointing pointer
    case 0x25C4:
      return 0x25C0;  // black left-pointing pointer
    default:
      return c;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_myfont OUTPUT FONT.psf[.gz] [MORE.psf[.gz] ...]\n");
    return 2;
  }
  std::map<char32_t, Glyph> glyphs;
  for (int i = 2; i < argc; ++i) AddFont(argv[i], glyphs);

  std::vector<std::uint8_t> font(256 * kRows, 0);
  int missing = 0;
  for (int code = 0; code < 256; ++code) {
    const char32_t c = codepage::kUnicode[static_cast<std::size_t>(code)];
    if (c == 0x0000 || c == 0x00A0) continue;  // blank cells
    auto found = glyphs.find(c);
    if (found == glyphs.end()) found = glyphs.find(Equivalent(c));
    if (found == glyphs.end()) {
      std::fprintf(stderr, "make_myfont: no glyph for code 0x%02X (U+%04X)\n", code,
                   static_cast<unsigned>(c));
      ++missing;
      continue;
    }
    std::copy(found->second.begin(), found->second.end(),
              font.begin() + static_cast<std::ptrdiff_t>(code * kRows));
  }
  if (missing) Fail(std::to_string(missing) + " codes without a glyph; nothing written");

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(font.data(), 1, font.size(), out) != font.size() || std::fclose(out) != 0)
    Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
