// The one table between UTF-8 and the game's code page.
#include "gfx/text/codepage.h"

#include <gtest/gtest.h>

#include <set>

#include "gfx/text/countedstring.h"

namespace {

// Conversion is checked in both directions: CpRuntime must turn each UTF-8 character into one
// code, and ToUtf8 must turn that code back into the same bytes.
TEST(CodePage, HungarianLettersHaveTheirCodes) {
  struct Case {
    const char* utf8;
    int code;
  };
  const Case cases[] = {
      {"ő", 0x93}, {"ű", 0x96}, {"Í", 0x8D}, {"é", 0x82}, {"á", 0xA0}, {"ó", 0xA2},
      {"ú", 0xA3}, {"ö", 0x94}, {"ü", 0x81}, {"í", 0xA1}, {"É", 0x90}, {"Ö", 0x99},
      {"Ü", 0x9A}, {"²", 0xFD}, {"■", 0xFE}, {"Á", 0xB5}, {"Ó", 0xB6}, {"Ú", 0xB7},
      {"Ő", 0xB8}, {"Ű", 0xBD}, {"A", 0x41}, {" ", 0x20},
  };
  for (const Case& c : cases) {
    const Text t = CpRuntime(c.utf8);
    // A character without a code is dropped, so the length must be known to be 1 before chars[0]
    // means anything.
    ASSERT_EQ(t.length, 1) << c.utf8;
    EXPECT_EQ(t.chars[0], c.code) << c.utf8;
    EXPECT_EQ(codepage::ToUtf8(static_cast<std::uint8_t>(c.code)), c.utf8);
  }
}

TEST(CodePage, TableIsOneToOneAndUnmappableCharactersAreDropped) {
  // A set merges duplicates, so a size of 256 proves that no two codes share a character.
  std::set<char32_t> seen(codepage::kUnicode.begin(), codepage::kUnicode.end());
  EXPECT_EQ(seen.size(), 256u);
  // Codes below 0x20 and 0x7F are control characters when typed or printed.
  for (int code = 0x20; code < 256; ++code) {
    if (code != 0x7F) {
      EXPECT_EQ(codepage::FromUnicode(codepage::kUnicode[code]), code) << code;
    }
  }
  EXPECT_EQ(codepage::FromUnicode(U'ô'), -1);  // its code now shows ő
  // The euro sign has no code and vanishes without a placeholder, leaving "ab".
  EXPECT_EQ(CpRuntime("a€b").length, 2);
  EXPECT_EQ(CpRuntime("\xff\xfe").length, 0);  // malformed UTF-8
}

TEST(CodePage, SourceTextsConvertAtCompileTime) {
  constexpr Text t = Cp("Idő: ■");
  // Lengths count codes, not bytes: these nine UTF-8 bytes become six codes, with ő at index 2 and
  // ■ at index 5.
  static_assert(t.length == 6);
  static_assert(t.chars[2] == 0x93 && t.chars[5] == 0xFE);
  EXPECT_EQ(codepage::ToUtf8(t.chars, t.length), "Idő: ■");
}

}  // namespace
