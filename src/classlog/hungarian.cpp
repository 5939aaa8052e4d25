#include "classlog/hungarian.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/text/codepage.h"

namespace classlog {
namespace {

// One letter of the alphabet as the order sees it.
struct Letter {
  int primary;    // place in the alphabet; blanks and signs before digits before letters
  int secondary;  // 0 short vowel or plain letter, 1 long vowel (á é í ó ú ő ű), 2 others
  int tertiary;   // 0 lower case, 1 upper case
};

// The single letters in alphabetical order, and the double letters that follow their
// first letter: c cs, d dz dzs, g gy, l ly, n ny, s sz, t ty, z zs.
constexpr std::string_view kAlphabet[] = {"a",  "b", "c", "cs", "d", "dz", "dzs", "e", "f",  "g",
                                          "gy", "h", "i", "j",  "k", "l",  "ly",  "m", "n",  "ny",
                                          "o",  "ö", "p", "q",  "r", "s",  "sz",  "t", "ty", "u",
                                          "ü",  "v", "w", "x",  "y", "z",  "zs"};

constexpr int kLetterBase = 1000;

int Rank(std::string_view letter) {
  for (std::size_t i = 0; i < std::size(kAlphabet); ++i)
    if (kAlphabet[i] == letter) return kLetterBase + static_cast<int>(i);
  return -1;
}

char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x150 || c == 0x170) return c + 1;  // Ő Ű
  return c;
}

// The lower-case letters that order with another one: the long vowels right after
// their short ones, letters of other languages with the letter they are made from.
struct Variant {
  char32_t letter, base;
  int secondary;
};

constexpr Variant kVariants[] = {
    {U'á', U'a', 1}, {U'é', U'e', 1}, {U'í', U'i', 1}, {U'ó', U'o', 1}, {U'ú', U'u', 1},
    {U'ő', U'ö', 1}, {U'ű', U'ü', 1}, {U'à', U'a', 2}, {U'â', U'a', 2}, {U'ã', U'a', 2},
    {U'ä', U'a', 2}, {U'å', U'a', 2}, {U'ç', U'c', 2}, {U'è', U'e', 2}, {U'ê', U'e', 2},
    {U'ë', U'e', 2}, {U'ì', U'i', 2}, {U'î', U'i', 2}, {U'ï', U'i', 2}, {U'ñ', U'n', 2},
    {U'ò', U'o', 2}, {U'ô', U'o', 2}, {U'õ', U'o', 2}, {U'ø', U'o', 2}, {U'ù', U'u', 2},
    {U'û', U'u', 2}, {U'ý', U'y', 2}, {U'ÿ', U'y', 2},
};

// The base letter of a lower-case character and how it differs from it.
void BaseOf(char32_t c, char32_t& base, int& secondary) {
  secondary = 0;
  base = c;
  for (const Variant& v : kVariants)
    if (v.letter == c) {
      base = v.base;
      secondary = v.secondary;
      return;
    }
}

struct Char {
  char32_t base;
  int secondary, tertiary;
};

std::vector<Char> Chars(std::string_view text) {
  std::vector<Char> chars;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = codepage::DecodeUtf8(text, i);
    const char32_t lower = Lower(c);
    Char ch{};
    ch.tertiary = lower != c ? 1 : 0;
    BaseOf(lower, ch.base, ch.secondary);
    chars.push_back(ch);
  }
  return chars;
}

std::vector<Letter> Letters(std::string_view text) {
  const std::vector<Char> chars = Chars(text);
  // The rank of the n characters from i as one letter of the alphabet, or -1. A double
  // letter is made of plain letters only.
  const auto letter = [&chars](std::size_t i, std::size_t n) {
    if (i + n > chars.size()) return -1;
    std::string s;
    for (std::size_t k = i; k < i + n; ++k) {
      if (n > 1 && chars[k].secondary != 0) return -1;
      s += codepage::EncodeUtf8(chars[k].base);
    }
    return Rank(s);
  };
  const int dzs = Rank("dzs");
  std::vector<Letter> letters;
  for (std::size_t i = 0; i < chars.size();) {
    const Char& c = chars[i];
    const bool doubled = i + 1 < chars.size() && c.secondary == 0 && chars[i + 1].secondary == 0 &&
                         chars[i + 1].base == c.base;
    int rank;
    std::size_t used = 1;
    if ((rank = letter(i, 3)) >= 0) {
      used = 3;
    } else if (doubled && c.base == 'd' && letter(i + 1, 3) == dzs) {
      rank = dzs;  // ddzs: the first d stands for a second dzs
    } else if (doubled && (rank = letter(i + 1, 2)) >= 0) {
      // ssz, ccs, ggy, ...: the first letter stands for a second sz, cs, gy, ...
    } else if ((rank = letter(i, 2)) >= 0) {
      used = 2;
    } else if ((rank = letter(i, 1)) < 0) {
      if (c.base >= '0' && c.base <= '9')
        rank = 500 + static_cast<int>(c.base - '0');
      else if (c.base < 0x80)
        rank = static_cast<int>(c.base);  // blanks and signs come first
      else
        rank = 2000 + static_cast<int>(c.base);  // other scripts after z
    }
    letters.push_back({rank, c.secondary, c.tertiary});
    i += used;
  }
  return letters;
}

}  // namespace

int HungarianCompare(std::string_view a, std::string_view b) {
  const std::vector<Letter> x = Letters(a), y = Letters(b);
  const auto level = [&x, &y](int Letter::*field) {
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i)
      if (x[i].*field != y[i].*field) return x[i].*field < y[i].*field ? -1 : 1;
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return 0;
  };
  if (const int c = level(&Letter::primary)) return c;
  if (const int c = level(&Letter::secondary)) return c;
  if (const int c = level(&Letter::tertiary)) return c;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace classlog
