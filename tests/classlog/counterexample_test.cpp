// Reading card texts as expressions, and the values that tell the texts of two kinds
// apart, checked against the identities themselves over cards from the real catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlog/identity.h"
#include "exercise/card.h"
#include "exercise/random.h"
#include "gfx/text/codepage.h"

namespace {

struct Coefficients {
  int p, q, r, outerRoll;
};

// Sets that reach every branch of the catalogue: a coefficient of 1, expanded and
// product squares, numeric and monomial outer factors, the largest values.
constexpr Coefficients kSets[] = {{2, 3, 5, 7}, {1, 2, 1, 3}, {3, 1, 4, 6},
                                  {3, 3, 2, 2}, {1, 9, 9, 9}, {9, 9, 9, 1}};

// The random draws of a text fixed: one real and one integer for each call.
struct FixedDraws : RandomSource {
  double real;
  std::int16_t integer;
  FixedDraws(double r, std::int16_t k) : real(r), integer(k) {}
  std::int16_t Int(std::int16_t) override { return integer; }
  double Real() override { return real; }
};

// The value of a kind's identity at a and b, straight from its algebra.
long long IdentityValue(int kind, const Coefficients& c, long long a, long long b) {
  const long long p = c.p, q = c.q, r = c.r;
  const bool numeric = c.outerRoll > 5 && c.p > 1;
  const long long outer = numeric ? p : p * a;
  switch (kind) {
    case 1:
      return a * a - b * b;
    case 2:
      return (a - b) * (a - b);
    case 3:
      return a * a;
    case 4:
      return (a + b) * (a + b);
    case 5:
      return p * p * a * a - q * q * b * b;
    case 6:
      return (p * a - q * b) * (p * a - q * b);
    case 7:
      return (p * a + q * b) * (p * a + q * b);
    case 8:
      return p * q * a * a;
    case 9:
      return a * a + a * b;
    case 10:
      return a * a - a * b;
    case 11:
      return -a * a - a * b;
    case 12:
      return -a * a + a * b;
    case 13:
      return outer * (q * a + r * b);
    case 14:
      return outer * (q * a - r * b);
    case 15:
      return -outer * (q * a + r * b);
    default:
      return -outer * (q * a - r * b);
  }
}

struct CardText {
  std::string text;
  int kind;
  Coefficients coefficients;
};

std::string BuiltText(int kind, int form, const Coefficients& c, double real, std::int16_t k) {
  FixedDraws draws(real, k);
  SetRandomSource(&draws);
  BuildCardText(0, 0, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(form),
                static_cast<std::int16_t>(c.p), static_cast<std::int16_t>(c.q),
                static_cast<std::int16_t>(c.r), static_cast<std::int16_t>(c.outerRoll));
  SetRandomSource(nullptr);
  const Text& t = board.cells[0][0].text;
  return codepage::ToUtf8(t.chars, t.length);
}

// Every text the catalogue gives for the sets above, each random branch included.
std::vector<CardText> AllTexts() {
  std::vector<CardText> all;
  for (const Coefficients& c : kSets)
    for (int kind = 1; kind <= 16; ++kind)
      for (int form = 1; form <= 2; ++form)
        for (const double real : {0.1, 0.9})
          for (const std::int16_t k : {0, 1, 2}) {
            const std::string text = BuiltText(kind, form, c, real, k);
            bool known = false;
            for (const CardText& seen : all)
              known = known || (seen.text == text && seen.kind == kind);
            if (!known) all.push_back({text, kind, c});
          }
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
  for (const char* text : {"", "a +", "(a+b", "a+b)", "x", "a²²", "2 3", "a . ", "+", "a≠b"}) {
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

TEST(IdentityText, NamesEachKindsIdentity) {
  EXPECT_EQ(classlog::IdentityText(4), "(a+b)² = a² + 2ab + b²");
  EXPECT_EQ(classlog::IdentityText(1), "(a−b)(a+b) = a² − b²");
  EXPECT_EQ(classlog::IdentityText(0), "");
  EXPECT_EQ(classlog::IdentityText(17), "");
  for (int kind = 1; kind <= 16; ++kind)
    EXPECT_NE(classlog::IdentityText(kind).find(" = "), std::string::npos);
}

}  // namespace
