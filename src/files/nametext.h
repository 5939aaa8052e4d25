// File names and console lines built into fixed buffers, as the host's calls take
// them, without the formatting library: the browser's download then carries none of it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

// The pieces one after the other in `out`, ended by a NUL; false, with `out` empty,
// when they do not fit.
bool JoinName(char* out, std::size_t size, std::initializer_list<std::string_view> pieces);
template <std::size_t N>
bool JoinName(char (&out)[N], std::initializer_list<std::string_view> pieces) {
  return JoinName(out, N, pieces);
}

// A number's digits, with zeros before them up to `width`: decimal (a minus sign first
// for a negative number) or lower-case hexadecimal.
struct NumberText {
  char digits[24] = {};
  std::size_t length = 0;
  std::string_view View() const { return {digits, length}; }
};
NumberText DecimalText(long n, int width = 1);
NumberText HexText(unsigned long n, int width = 1);
