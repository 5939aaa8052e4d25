/*
 * Turns code-page bytes into UTF-8: bytes below 0x80 stand for themselves, the others go through
 * kUnicode, and EncodeUtf8 packs the code point into one to three bytes.
 */
#include "gfx/text/codepage.h"

namespace codepage {

std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+0151 gives 0xC5 0x91: 5 from the upper bits, 0x11 from the low six.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string ToUtf8(std::uint8_t code) { return EncodeUtf8(code < 0x80 ? code : kUnicode[code]); }

std::string ToUtf8(const std::uint8_t* codes, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += ToUtf8(codes[i]);
  return out;
}

}  // namespace codepage
