/*
 * Builds text in fixed buffers: JoinName copies pieces while they fit, and both number functions
 * go through Digits.
 */
#include "files/nametext.h"

#include <cstring>

bool JoinName(char* out, std::size_t size, std::initializer_list<std::string_view> pieces) {
  std::size_t at = 0;
  for (const std::string_view piece : pieces) {
    // Equality fails too, keeping a byte for the NUL: with size 8 and at 5, a piece may have 2
    // characters.
    if (piece.size() >= size - at) {
      if (size > 0) out[0] = '\0';
      return false;
    }
    std::memcpy(out + at, piece.data(), piece.size());
    at += piece.size();
  }
  out[at] = '\0';
  return true;
}

namespace {

// Digits come out lowest first and are copied backwards: 42 at width 4 is stored as 2, 4, 0, 0 and
// read as 0042. The minus sign is not counted in width.
NumberText Digits(unsigned long n, unsigned base, int width, bool negative) {
  char reversed[24];
  std::size_t count = 0;
  do {
    reversed[count++] = "0123456789abcdef"[n % base];
    n /= base;
  } while (n > 0 && count < sizeof reversed);
  // Padding stops at 23, leaving room for the sign.
  while (count < static_cast<std::size_t>(width) && count < sizeof reversed - 1)
    reversed[count++] = '0';
  NumberText text;
  if (negative) text.digits[text.length++] = '-';
  while (count > 0 && text.length < sizeof text.digits)
    text.digits[text.length++] = reversed[--count];
  return text;
}

}  // namespace

NumberText DecimalText(long n, int width) {
  const bool negative = n < 0;
  // The magnitude as unsigned, so that the smallest long has one too.
  const unsigned long magnitude = negative ? 0ul - static_cast<unsigned long>(n) : n;
  return Digits(magnitude, 10, width, negative);
}

NumberText HexText(unsigned long n, int width) { return Digits(n, 16, width, false); }
