// Byte strings with a leading length, the form of every screen text, card text and
// stored name; and the compile-time conversion of readable UTF-8 source texts to them.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/text/codepage.h"

template <int Max>
struct CountedString {
  static_assert(Max >= 1 && Max <= 255);
  std::uint8_t length = 0;
  std::uint8_t chars[Max] = {};

  constexpr std::string_view View() const { return {reinterpret_cast<const char*>(chars), length}; }
  // Appends what fits; the rest is dropped.
  constexpr void Append(std::uint8_t c) {
    if (length < Max) chars[length++] = c;
  }
  template <int M>
  constexpr void Append(const CountedString<M>& s) {
    for (int i = 0; i < s.length; ++i) Append(s.chars[i]);
  }
};

using Text = CountedString<255>;

// A read-only view of any counted string's characters, for the drawing routines.
struct TextView {
  const std::uint8_t* chars = nullptr;
  std::uint8_t length = 0;

  constexpr TextView() = default;
  template <int Max>
  constexpr TextView(const CountedString<Max>& s) : chars(s.chars), length(s.length) {}
  constexpr TextView(const std::uint8_t* c, std::uint8_t n) : chars(c), length(n) {}
};

// A readable UTF-8 literal as code-page bytes. Used in constant expressions, so a
// character the code page lacks fails the build instead of reaching the screen.
consteval Text Cp(std::string_view utf8) {
  Text t;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int code = codepage::FromUnicode(codepage::DecodeUtf8(utf8, i));
    if (code < 0) throw "character outside the code page";
    if (t.length == 255) throw "text longer than 255 characters";
    t.Append(static_cast<std::uint8_t>(code));
  }
  return t;
}

// The same at run time, for text that arrives as UTF-8 (tests, keyboard text input).
// Characters outside the code page are dropped.
inline Text CpRuntime(std::string_view utf8) {
  Text t;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int code = codepage::FromUnicode(codepage::DecodeUtf8(utf8, i));
    if (code >= 0) t.Append(static_cast<std::uint8_t>(code));
  }
  return t;
}

// Shortest decimal text of a 16-bit number, with a leading "-" when negative.
constexpr Text IntText(std::int16_t n) {
  Text t;
  int value = n;
  if (value < 0) {
    t.Append('-');
    value = -value;
  }
  char digits[6] = {};
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (count > 0) t.Append(static_cast<std::uint8_t>(digits[--count]));
  return t;
}
