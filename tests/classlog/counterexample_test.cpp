// Reading card texts as expressions, and the values that tell the texts of two kinds
// apart, checked against the identities themselves over cards from the real catalogue.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "classlog/identity.h"
#include "exercise/card.h"
#include "gfx/text/codepage.h"
#include "support/catalogue.h"

namespace {

// Sets that reach every branch of the catalogue: a coefficient of 1, expanded and
// product squares, numeric and monomial outer factors, the largest values.
constexpr Coefficients kSets[] = {{2, 3, 5, 7}, {1, 2, 1, 3}, {3, 1, 4, 6},
                                  {3, 3, 2, 2}, {1, 9, 9, 9}, {9, 9, 9, 1}};

struct CardText {
  std::string text;
  int kind;
  Coefficients coefficients;
};

// Every text the catalogue gives for the sets above, each random branch included.
std::vector<CardText> AllTexts() {
  std::vector<CardText> all;
  const auto sets = [](int) {
    return std::vector<Coefficients>(std::begin(kSets), std::end(kSets));
  };
  ForEachCatalogueText(sets, [&](int kind, int, const Coefficients& c, const Card& card) {
    const std::string text = codepage::ToUtf8(card.text.chars, card.text.length);
    bool known = false;
    for (const CardText& seen : all) known = known || (seen.text == text && seen.kind == kind);
    if (!known) all.push_back({text, kind, c});
  });
  return all;
}

TEST(EvaluateCardText, EveryCatalogueTextHasItsIdentitysValue) {
  const std::vector<CardText> all = AllTexts();
  ASSERT_GT(all.size(), 100u);
  for (const CardText& t : all) {
    SCOPED_TRACE(t.text);
    for (long long a = -4; a <= 4; ++a)
      for (long long b = -4; b <= 4; ++b) {
        long long value = 0;
        ASSERT_TRUE(classlog::EvaluateCardText(t.text, a, b, value));
        ASSERT_EQ(value, IdentityValue(t.kind, t.coefficients, a, b)) << "a=" << a << " b=" << b;
      }
  }
}

TEST(EvaluateCardText, RefusesWhatIsNoExpression) {
  // Only the layouts of the cards: no other signs for the product or the minus, no
  // other blanks.
  for (const char* text : {"", "a +", "(a+b", "a+b)", "x", "a²²", "2 3", "a . ", "+", "a≠b",
                           "a · b", "a*b", "a − b", "a ²", " a", "a  + b"}) {
    long long value;
    EXPECT_FALSE(classlog::EvaluateCardText(text, 1, 2, value)) << text;
  }
  long long value;
  EXPECT_FALSE(classlog::EvaluateCardText("99999999999.99999999999", 1, 1, value));
}

// Each two texts of different kinds differ at the values given, as their identities say.
TEST(Counterexample, EveryPairOfKindsDiffersAtTheValuesGiven) {
  const std::vector<CardText> all = AllTexts();
  int pairs = 0;
  for (const CardText& x : all)
    for (const CardText& y : all) {
      if (x.kind == y.kind) continue;
      classlog::Counterexample c;
      ASSERT_TRUE(classlog::FindCounterexample(x.text, y.text, c)) << x.text << " / " << y.text;
      ASSERT_EQ(c.first, IdentityValue(x.kind, x.coefficients, c.a, c.b)) << x.text;
      ASSERT_EQ(c.second, IdentityValue(y.kind, y.coefficients, c.a, c.b)) << y.text;
      ASSERT_NE(c.first, c.second);
      ASSERT_LE(std::abs(c.a), 9);
      ASSERT_LE(std::abs(c.b), 9);
      ++pairs;
    }
  EXPECT_GT(pairs, 10000);
}

TEST(Counterexample, PrefersSmallUnequalValuesAndReadsAsOneLine) {
  const struct {
    const char* first;
    const char* second;
    const char* line;
  } cases[] = {
      {"(a+b)²", "a² + ab", "a = 1, b = 2: (a+b)² = 9, a² + ab = 3"},
      {"a²-b²", "(a-b)²", "a = 1, b = 2: a²-b² = -3, (a-b)² = 1"},
      {"a . (a-b)", "- a² + ab", "a = 1, b = 2: a . (a-b) = -1, - a² + ab = 1"},
      // Equal at a = 1, b = 2 (both 9), told apart at a = 2, b = 1.
      {"(a+b)²", "9.a²", "a = 2, b = 1: (a+b)² = 9, 9.a² = 36"},
      {"6.a²", "2.3.a²", ""},  // one kind's two texts: equal everywhere
  };
  for (const auto& c : cases) {
    classlog::Counterexample found;
    const bool ok = classlog::FindCounterexample(c.first, c.second, found);
    EXPECT_EQ(ok, c.line[0] != '\0') << c.first;
    if (ok) {
      EXPECT_EQ(classlog::CounterexampleText(c.first, c.second, found), c.line);
    }
  }
}

}  // namespace
