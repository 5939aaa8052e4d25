// Names built into fixed buffers: every piece or nothing, and numbers as the formatting
// library would have written them.
#include "files/nametext.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(NameText, PiecesFitWithTheirEndOrTheBufferIsLeftEmpty) {
  char name[8];
  EXPECT_TRUE(JoinName(name, {"ab", "/", "cdef"}));  // 7 characters and the NUL
  EXPECT_EQ(std::string(name), "ab/cdef");
  EXPECT_FALSE(JoinName(name, {"ab", "/", "cdefg"}));
  EXPECT_EQ(std::string(name), "");
  EXPECT_TRUE(JoinName(name, {}));
  EXPECT_EQ(std::string(name), "");
}

TEST(NameText, NumbersAsPrintfWritesThem) {
  const struct {
    NumberText text;
    const char* expected;
  } cases[] = {
      {DecimalText(0), "0"},          {DecimalText(7, 3), "007"},
      {DecimalText(1234, 3), "1234"}, {DecimalText(-42), "-42"},
      {DecimalText(100, 3), "100"},   {DecimalText(LONG_MIN), "-9223372036854775808"},
      {HexText(0, 8), "00000000"},    {HexText(0xdeadbeefUL, 8), "deadbeef"},
      {HexText(0xabcUL), "abc"},      {HexText(ULONG_MAX), "ffffffffffffffff"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(c.text.View()), c.expected);
}

}  // namespace
