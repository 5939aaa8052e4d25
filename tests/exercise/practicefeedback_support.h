// What every feedback text's lines are checked for.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "exercise/exercise_support.h"
#include "exercise/practicefeedback.h"

// The lines give back the text, each fits, and each break falls between whole pieces:
// the line ends a clause or with "=", or the next starts with "=" or a sign; no line
// ends inside a bracket.
inline void ExpectWrappedAtWholeTerms(const Text& text) {
  const FeedbackLines lines = WrapFeedback(text);
  ASSERT_GE(lines.count, 1);
  ASSERT_LE(lines.count, kFeedbackLineCount);
  std::string joined;
  for (int k = 0; k < lines.count; ++k) {
    const std::string line = Utf8(lines.line[k]);
    ASSERT_LE(lines.line[k].length, kFeedbackColumns) << line;
    if (k > 0) {
      const char end = joined.back();
      const bool ends = end == ',' || end == ':' || end == ';' || end == '=';
      const bool starts =
          line.rfind("= ", 0) == 0 || line.rfind("+ ", 0) == 0 || line.rfind("- ", 0) == 0;
      EXPECT_TRUE(ends || starts) << "break between \"" << joined << "\" and \"" << line << '"';
      joined += ' ';
    }
    int depth = 0;
    for (char ch : line) depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
    EXPECT_EQ(depth, 0) << line;
    joined += line;
  }
  EXPECT_EQ(joined, Utf8(text));
}
