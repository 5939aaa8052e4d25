// The identities behind the kinds, as the report, the practice file and the hint write
// them: each one true, and each one the identity of its own kind.
#include "exercise/identities.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise_support.h"
#include "support/catalogue.h"
#include "support/evaluate.h"

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// The text with x, y written as a, b and each coefficient letter as its number in
// brackets, so that the tests' own reading of the notation takes it.
std::string WithValues(const std::string& text, const Coefficients& c) {
  std::string out;
  for (const char ch : text) {
    if (ch == 'x')
      out += 'a';
    else if (ch == 'y')
      out += 'b';
    else if (ch == 'p' || ch == 'q' || ch == 'r')
      out += "(" + std::to_string(ch == 'p' ? c.p : ch == 'q' ? c.q : c.r) + ")";
    else
      out += ch;
  }
  return out;
}

// Every side of every identity in the text ("L = R", or two of them joined by "; " for
// the outer-factor kinds: the bare number first, then the monomial) has the value the
// kind's algebra gives, at several a, b and coefficients.
void ExpectIdentityOfKind(int kind, const std::string& text) {
  SCOPED_TRACE("kind " + std::to_string(kind) + ": " + text);
  const std::vector<std::string> identities = Split(text, "; ");
  ASSERT_EQ(identities.size(), kind >= 13 ? 2u : 1u);
  const Coefficients sets[] = {{2, 3, 5, 0}, {3, 1, 4, 0}, {4, 2, 1, 0}};
  for (std::size_t i = 0; i < identities.size(); ++i) {
    const std::vector<std::string> sides = Split(identities[i], " = ");
    ASSERT_EQ(sides.size(), 2u) << identities[i];
    for (Coefficients c : sets) {
      c.outerRoll = i == 0 ? 7 : 2;  // a bare number, then the monomial
      for (const auto& [a, b] : {std::pair{1, 2}, {3, -1}, {-2, 5}, {7, 4}})
        for (const std::string& side : sides) {
          const std::optional<long long> value = EvaluateNotation(WithValues(side, c), a, b);
          ASSERT_TRUE(value) << side;
          EXPECT_EQ(*value, IdentityValue(kind, c, a, b))
              << side << " at a = " << a << ", b = " << b << ", p, q, r = " << c.p << ", " << c.q
              << ", " << c.r;
        }
    }
  }
}

TEST(Identities, EveryTextIsTheIdentityOfItsKind) {
  for (int kind = 1; kind <= kKindCount; ++kind) {
    ExpectIdentityOfKind(kind, std::string(ReportIdentity(kind)));
    ExpectIdentityOfKind(kind, std::string(PlanIdentity(kind)));
    ExpectIdentityOfKind(kind, Utf8(GeneralForm(kind)));
  }
}

TEST(Identities, TheReportNamesEachKindsIdentityAndNoOther) {
  EXPECT_EQ(ReportIdentity(4), "(a+b)² = a² + 2ab + b²");
  EXPECT_EQ(ReportIdentity(1), "(a−b)(a+b) = a² − b²");
  EXPECT_EQ(ReportIdentity(0), "");
  EXPECT_EQ(ReportIdentity(17), "");
}

TEST(Identities, TheFileLinesHoldOnlyWhatAKeyboardAndNotepadShow) {
  for (int kind = 1; kind <= kKindCount; ++kind) {
    const std::string_view line = PlanIdentity(kind);
    EXPECT_EQ(line.find("−"), std::string_view::npos) << line;  // the minus a keyboard lacks
    std::size_t i = 0;
    while (i < line.size()) {
      const char32_t c = codepage::DecodeUtf8(line, i);
      EXPECT_TRUE(c < 0x80 || c == U'²' || c == U'·') << line;
    }
  }
}

TEST(Identities, TheHintNamesTheIdentityAsTheTextbookDoesOnOneScreenLine) {
  EXPECT_EQ(Utf8(IdentityHint(4)), "két tag összegének négyzete: (x+y)² = x² + 2xy + y²");
  EXPECT_EQ(Utf8(IdentityHint(2)), "két tag különbségének négyzete: (x-y)² = x² - 2xy + y²");
  EXPECT_EQ(Utf8(IdentityHint(5)),
            "két tag összegének és különbségének szorzata: (px-qy)(px+qy) = p²x² - q²y²");
  for (int kind = 1; kind <= kKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const std::string hint = Utf8(IdentityHint(kind));
    EXPECT_EQ(hint, Utf8(IdentityName(kind)) + ": " + Utf8(GeneralForm(kind)));
    EXPECT_LE(IdentityHint(kind).length, kHintColumns);
    if (kind >= 9) {
      EXPECT_EQ(Utf8(IdentityName(kind)), "kiemelés");
    }
  }
  // The hint's square and dot are the code page's own.
  EXPECT_EQ(GeneralForm(3).View(), "x\xFAx = x\xFD");
  EXPECT_EQ(IdentityHint(0).length, 0);
  EXPECT_EQ(IdentityHint(17).length, 0);
}

}  // namespace
