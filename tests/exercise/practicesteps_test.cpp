// The steps of a right pair: every pair the practice board can deal, both ways round,
// goes from one card's text to the other's by steps that each equal the one before
// (judged by the tests' own reading of the notation) and fit the feedback area; and
// what the pupil sees for each kind, written out by hand.
#include "exercise/practicesteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/practicefeedback.h"
#include "exercise/practicefeedback_support.h"
#include "support/catalogue.h"
#include "support/evaluate.h"

namespace {

struct Draw {
  char draw;  // 'R' one RandomReal, 'k' one RandomInt(3), '-' none
  double value;
};

Text CatalogueText(int kind, int form, const Coefficients& c, Draw d = {'-', 0}) {
  ScriptedDraws draws;
  if (d.draw == 'R') draws.Real(d.value);
  if (d.draw == 'k') draws.Int(3, static_cast<std::int16_t>(d.value));
  ScopedRandomSource use(&draws);
  Expression e;
  CatalogueExpression(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(form),
                      static_cast<std::int16_t>(c.p), static_cast<std::int16_t>(c.q),
                      static_cast<std::int16_t>(c.r), static_cast<std::int16_t>(c.outerRoll), e);
  return ExpressionText(e);
}

std::vector<std::string> StepTexts(const PairSteps& steps) {
  std::vector<std::string> texts;
  for (int k = 0; k < steps.count; ++k) texts.push_back(Utf8(ExpressionText(steps.step[k])));
  return texts;
}

// The pupil's view of each kind, the factored card picked first, with the coefficients
// of the catalogue's worked examples. The other way round the same steps run backwards.
struct KindCase {
  int kind, p, q, r, outerRoll;
  Draw draw;  // the expanded or product card's random branch
  const char* steps;
};

const KindCase kKinds[] = {
    {1, 1, 1, 1, 1, {'-', 0}, "(a-b).(a+b) = a² + ab - ab - b² = a²-b²"},
    {2, 1, 1, 1, 1, {'R', 0.1}, "(a-b)² = (a-b).(a-b) = a² - ab - ab + b² = a² - 2ab + b²"},
    {3, 1, 1, 1, 1, {'-', 0}, "a.a = a²"},
    {4, 1, 1, 1, 1, {'R', 0.1}, "(a+b)² = (a+b).(a+b) = a² + ab + ab + b² = a² + 2ab + b²"},
    {5, 2, 3, 1, 1, {'-', 0}, "(2a-3b).(2a+3b) = 4a² + 6ab - 6ab - 9b² = 4.a² - 9.b²"},
    {6, 1, 2, 1, 1, {'R', 0.1}, "(a-2b)² = (a-2b).(a-2b) = a² - 2ab - 2ab + 4b² = a² - 4.ab + 4b²"},
    {7,
     2,
     3,
     1,
     1,
     {'R', 0.1},
     "(2a+3b)² = (2a+3b).(2a+3b) = 4a² + 6ab + 6ab + 9b² = 4a² + 12.ab + 9b²"},
    {8, 2, 3, 1, 1, {'k', 0}, "2.3.a.a = 6.a.a = 6.a²"},
    {9, 1, 1, 1, 1, {'-', 0}, "a . (a+b) = a² + ab"},
    {10, 1, 1, 1, 1, {'-', 0}, "a . (a-b) = a² - ab"},
    {11, 1, 1, 1, 1, {'-', 0}, "-a . (a+b) = - a² - ab"},
    {12, 1, 1, 1, 1, {'-', 0}, "-a . (a-b) = - a² + ab"},
    {13, 3, 2, 5, 7, {'-', 0}, "3 . (2a+5b) = 6a + 15b"},
    {14, 3, 2, 5, 2, {'-', 0}, "3a . (2a-5b) = 6a² - 15ab"},
    {15, 3, 2, 5, 7, {'-', 0}, "-3 . (2a+5b) = - 6a - 15b"},
    {16, 3, 2, 5, 2, {'-', 0}, "-3a . (2a-5b) = - 6a² + 15ab"},
};

// The factored card is form 2 where form 1 is the expanded one.
bool FactoredIsForm2(int kind) { return kind == 1 || kind == 3 || kind == 5 || kind == 8; }

TEST(PairSteps, EachKindAsThePupilSeesIt) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    const Coefficients k{c.p, c.q, c.r, c.outerRoll};
    const int factoredForm = FactoredIsForm2(c.kind) ? 2 : 1;
    const Text factored =
        CatalogueText(c.kind, factoredForm, k, factoredForm == 2 ? c.draw : Draw{'-', 0});
    const Text other =
        CatalogueText(c.kind, 3 - factoredForm, k, factoredForm == 1 ? c.draw : Draw{'-', 0});
    PairSteps steps;
    ASSERT_TRUE(BuildPairSteps(factored, other, steps));
    EXPECT_EQ(Utf8(PairStepsText(steps)), c.steps);
  }
}

TEST(PairSteps, TheOtherWayRoundAndTheShortStepsOfTwoProducts) {
  const struct {
    const char *first, *second, *steps;
  } cases[] = {
      {"4.a² - 9.b²", "(2a-3b).(2a+3b)", "4.a² - 9.b² = 4a² + 6ab - 6ab - 9b² = (2a-3b).(2a+3b)"},
      {"- 6a - 15b", "-3 . (2a+5b)", "- 6a - 15b = -3 . (2a+5b)"},
      {"6.a²", "2.3.a.a", "6.a² = 6.a.a = 2.3.a.a"},
      {"6.a²", "2.3.a²", "6.a² = 2.3.a²"},
      {"3.a.a", "3.a²", "3.a.a = 3.a²"},
      {"a²", "a.a", "a² = a.a"},
      {"(a-b)²", "(a-b).(a-b)", "(a-b)² = (a-b).(a-b)"},
      {"(a+b).(a+b)", "(a+b)²", "(a+b).(a+b) = (a+b)²"},
      {"(4a-b).(4a-b)", "(4a-b)²", "(4a-b).(4a-b) = (4a-b)²"},
      {"a² - 9.b²", "(a-3b).(a+3b)", "a² - 9.b² = a² + 3ab - 3ab - 9b² = (a-3b).(a+3b)"},
      {"9.a² - b²", "(3a-b).(3a+b)", "9.a² - b² = 9a² + 3ab - 3ab - b² = (3a-b).(3a+b)"},
      // Kind 1 dealt again with kind 5's coefficients and texts.
      {"(a-2b).(a+2b)", "a² - 4.b²", "(a-2b).(a+2b) = a² + 2ab - 2ab - 4b² = a² - 4.b²"},
      {"- 18a² + 72ab", "-9a . (2a-8b)", "- 18a² + 72ab = -9a . (2a-8b)"},
      // No card's: as far as each goes, one polynomial with its terms in another order.
      {"(a+b).(a-b)", "- b² + a²", "(a+b).(a-b) = a² - ab + ab - b² = a² - b² = - b² + a²"},
  };
  for (const auto& c : cases) {
    PairSteps steps;
    ASSERT_TRUE(BuildPairSteps(CpRuntime(c.first), CpRuntime(c.second), steps)) << c.first;
    EXPECT_EQ(Utf8(PairStepsText(steps)), c.steps);
  }
}

TEST(PairSteps, NoStepsBetweenTextsThatAreNotOnePolynomialOrNotCardTexts) {
  const struct {
    const char *first, *second;
  } cases[] = {
      {"(a+b)²", "a² + b²"},
      {"a²-b²", "(a-b).(a-b)"},
      {"6a + 15b", "3 . (2a+5b) "},
      {"2 .3", "6"},
      {"", "a²"},
  };
  for (const auto& c : cases) {
    PairSteps steps;
    EXPECT_FALSE(BuildPairSteps(CpRuntime(c.first), CpRuntime(c.second), steps)) << c.first;
    EXPECT_EQ(steps.count, 0);
  }
}

// Every coefficient set a board deals (p, q, r of 1..9, p·q >= 2, both shapes of an
// outer factor), every random branch. A kind without coefficients dealt again takes
// its sibling's texts, which this walks as that sibling's own.
std::vector<Coefficients> EveryCoefficientSet(int kind) {
  const bool coefficients = (kind >= 5 && kind <= 8) || kind >= 13;
  if (!coefficients) return {{1, 1, 1, 1}};
  const bool outer = kind >= 13;
  std::vector<Coefficients> sets;
  for (int p = 1; p <= 9; ++p)
    for (int q = 1; q <= 9; ++q) {
      if (p * q < 2) continue;
      for (int r = 1; r <= (outer ? 9 : 1); ++r)
        for (int roll : outer ? std::vector<int>{5, 6} : std::vector<int>{1})
          sets.push_back({p, q, r, roll});
    }
  return sets;
}

// The texts of both forms of each pair, by kind and coefficients.
using PairKey = std::tuple<int, int, int, int, int>;
struct PairTexts {
  std::vector<Text> form[2];
};

std::map<PairKey, PairTexts> EveryPair() {
  std::map<PairKey, PairTexts> pairs;
  ForEachCatalogueText(
      EveryCoefficientSet, [&](int kind, int form, const Coefficients& c, const Card& card) {
        pairs[{kind, c.p, c.q, c.r, c.outerRoll}].form[form - 1].push_back(card.text);
      });
  return pairs;
}

// A 3 x 3 grid tells two polynomials of degree 2 in each letter apart, so agreeing on
// it is being equal.
constexpr long long kGrid[] = {-2, 1, 3};

void ExpectOneLineApart(const Text& before, const Text& after) {
  for (long long a : kGrid)
    for (long long b : kGrid) {
      const std::optional<long long> x = EvaluateNotation(before, a, b);
      const std::optional<long long> y = EvaluateNotation(after, a, b);
      ASSERT_TRUE(x && y) << Utf8(before) << " / " << Utf8(after);
      ASSERT_EQ(*x, *y) << Utf8(before) << " = " << Utf8(after) << " at a = " << a << ", b = " << b;
    }
}

TEST(PairSteps, EveryPairABoardDealsBothWaysRoundStepByEqualStep) {
  int pairs = 0, longest = 0, mostSteps = 0;
  for (const auto& [key, texts] : EveryPair()) {
    for (const Text& x : texts.form[0])
      for (const Text& y : texts.form[1])
        for (const auto& [first, second] : {std::pair{x, y}, std::pair{y, x}}) {
          SCOPED_TRACE("kind " + std::to_string(std::get<0>(key)) + ": " + Utf8(first) + " to " +
                       Utf8(second));
          PairSteps steps;
          ASSERT_TRUE(BuildPairSteps(first, second, steps));
          ASSERT_GE(steps.count, 2);
          EXPECT_EQ(Utf8(ExpressionText(steps.step[0])), Utf8(first));
          EXPECT_EQ(Utf8(ExpressionText(steps.step[steps.count - 1])), Utf8(second));
          for (int k = 1; k < steps.count; ++k) {
            const Text before = ExpressionText(steps.step[k - 1]);
            const Text after = ExpressionText(steps.step[k]);
            EXPECT_NE(Utf8(before), Utf8(after));
            ExpectOneLineApart(before, after);
          }
          const Text text = PairStepsText(steps);
          ExpectWrappedAtWholeTerms(text);
          // Either way round the board shows the same steps.
          PairSteps back;
          ASSERT_TRUE(BuildPairSteps(second, first, back));
          std::vector<std::string> there = StepTexts(steps), again = StepTexts(back);
          EXPECT_EQ(there, std::vector<std::string>(again.rbegin(), again.rend()));
          if (::testing::Test::HasFailure()) return;
          longest = std::max<int>(longest, text.length);
          mostSteps = std::max<int>(mostSteps, steps.count);
          ++pairs;
        }
  }
  EXPECT_GT(pairs, 6000);
  // Every pair's steps fit one line of the area.
  EXPECT_LE(longest, kFeedbackColumns);
  EXPECT_LE(mostSteps, 4);
}

}  // namespace
