// A wrong pick's counterexample: the smallest whole values at which the two cards
// differ, their values right by the tests' own reading of the notation, for every two
// different cards a board can deal; the sentence as the pupil reads it; and how every
// feedback text and hint is laid out in the area's two lines.
#include "exercise/practicefeedback.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/identities.h"
#include "exercise/practicefeedback_support.h"
#include "support/catalogue.h"
#include "support/evaluate.h"

namespace {

Card CardOf(const char* text) {
  Card c;
  c.text = CpRuntime(text);
  return c;
}

std::string Joined(const FeedbackLines& lines) {
  std::string s;
  for (int k = 0; k < lines.count; ++k) s += (k ? "|" : "") + Utf8(lines.line[k]);
  return s;
}

TEST(WrongPickFeedback, TheSentenceWithTheSmallestValuesThatTellTheCardsApart) {
  const struct {
    const char *first, *second, *lines;
  } cases[] = {
      {"(a+b)²", "a² + b²", "Nem egyenlők: ha a = 1 és b = 2, akkor (a+b)² = 9, de a² + b² = 5."},
      // Equal at a = 1, b = 2: the roles swapped tell them apart.
      {"a²-b²", "- a² - ab",
       "Nem egyenlők: ha a = 2 és b = 1, akkor a²-b² = 3, de - a² - ab = -6."},
      // Equal at both points of 1 and 2.
      {"a²-b²", "3 . (a-b)",
       "Nem egyenlők: ha a = 1 és b = 3, akkor a²-b² = -8, de 3 . (a-b) = -6."},
      // No card's, but equal at every point with a and b up to 3.
      {"a² + b² + ab + 11", "6a + 6b",
       "Nem egyenlők: ha a = 1 és b = 4, akkor a² + b² + ab + 11 = 32,|de 6a + 6b = 30."},
      // Longer than a line: broken after the comma before "de".
      {"(9a-9b).(9a+9b)", "4a² + 12.ab + 9b²",
       "Nem egyenlők: ha a = 1 és b = 2, akkor (9a-9b).(9a+9b) = -243,|de 4a² + 12.ab + 9b² = 64."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Joined(WrongPickFeedback(CardOf(c.first), CardOf(c.second))), c.lines);
  }
}

TEST(WrongPickFeedback, NoSentenceForCardsThatDoNotDifferOrAreNotCardTexts) {
  EXPECT_EQ(WrongPickFeedback(CardOf("(a+b)²"), CardOf("a² + 2ab + b²")).count, 0);
  EXPECT_EQ(WrongPickFeedback(CardOf("(a+b)²"), CardOf("(a+b")).count, 0);
}

// Every coefficient set a board deals, every random branch: every text a practice
// board can show (a kind dealt again with its sibling's texts shows that sibling's).
std::vector<Coefficients> EveryCoefficientSet(int kind, int largest) {
  const bool coefficients = (kind >= 5 && kind <= 8) || kind >= 13;
  if (!coefficients) return {{1, 1, 1, 1}};
  const bool outer = kind >= 13;
  std::vector<Coefficients> sets;
  for (int p = 1; p <= largest; ++p)
    for (int q = 1; q <= largest; ++q) {
      if (p * q < 2) continue;
      for (int r = 1; r <= (outer ? largest : 1); ++r)
        for (int roll : outer ? std::vector<int>{5, 6} : std::vector<int>{1})
          sets.push_back({p, q, r, roll});
    }
  return sets;
}

std::vector<Text> DistinctTexts(int largest) {
  std::map<std::string, Text> texts;
  ForEachCatalogueText(
      [&](int kind) { return EveryCoefficientSet(kind, largest); },
      [&](int, int, const Coefficients&, const Card& card) { texts[Utf8(card.text)] = card.text; });
  std::vector<Text> list;
  for (const auto& [key, text] : texts) list.push_back(text);
  return list;
}

// (a, b) with a != b, smallest by the larger, then by the sum, then a < b first: the
// test's own walk, as far as 10.
std::vector<std::pair<int, int>> PointsInOrder() {
  std::vector<std::pair<int, int>> points;
  for (int larger = 2; larger <= 10; ++larger)
    for (int sum = larger + 1; sum < 2 * larger; ++sum) {
      points.push_back({sum - larger, larger});
      points.push_back({larger, sum - larger});
    }
  return points;
}

// The oracle's values of a text at the points in order.
std::vector<long long> Values(const Text& text, const std::vector<std::pair<int, int>>& points) {
  std::vector<long long> values;
  for (const auto& [a, b] : points) {
    const std::optional<long long> v = EvaluateNotation(text, a, b);
    EXPECT_TRUE(v) << Utf8(text);
    values.push_back(v.value_or(0));
  }
  return values;
}

// Two texts of one polynomial agree everywhere; a 3 x 3 grid tells degree-2
// polynomials apart, so it names the polynomial.
std::vector<long long> Polynomial(const Text& text) {
  std::vector<long long> values;
  for (long long a : {-2, 1, 3})
    for (long long b : {-1, 2, 5}) values.push_back(EvaluateNotation(text, a, b).value_or(0));
  return values;
}

TEST(WrongPickFeedback, AnyTwoDifferentCardsDifferWithinTheValuesSearched) {
  // Grouped by their values at the points the search tries (a, b up to 4): any two
  // texts alike there are one polynomial.
  const std::vector<std::pair<int, int>> all = PointsInOrder();
  const std::vector<std::pair<int, int>> searched(all.begin(), all.begin() + 12);
  ASSERT_EQ(searched.back(), (std::pair<int, int>{4, 3}));
  const std::vector<Text> texts = DistinctTexts(9);
  EXPECT_GT(texts.size(), 3000u);
  std::map<std::vector<long long>, std::vector<long long>> polynomialAt;
  for (const Text& t : texts) {
    const auto [it, fresh] = polynomialAt.emplace(Values(t, searched), Polynomial(t));
    EXPECT_TRUE(fresh || it->second == Polynomial(t)) << Utf8(t);
  }
}

TEST(WrongPickFeedback, TheValuesAreTheSmallestThatDifferAndTheirValuesAreRight) {
  const std::vector<std::pair<int, int>> points = PointsInOrder();
  const std::vector<Text> texts = DistinctTexts(3);
  std::vector<std::vector<long long>> values;
  for (const Text& t : texts) values.push_back(Values(t, points));
  int differing = 0;
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = 0; j < texts.size(); ++j) {
      std::size_t at = 0;
      while (at < points.size() && values[i][at] == values[j][at]) ++at;
      Counterexample found;
      const bool differs = SmallestCounterexample(texts[i], texts[j], found);
      ASSERT_EQ(differs, at < points.size()) << Utf8(texts[i]) << " / " << Utf8(texts[j]);
      if (!differs) continue;
      ++differing;
      ASSERT_EQ(found.a, points[at].first) << Utf8(texts[i]) << " / " << Utf8(texts[j]);
      ASSERT_EQ(found.b, points[at].second) << Utf8(texts[i]) << " / " << Utf8(texts[j]);
      ASSERT_EQ(found.first, values[i][at]);
      ASSERT_EQ(found.second, values[j][at]);
      ASSERT_NE(found.first, found.second);
    }
  EXPECT_GT(differing, 100000);
}

// The sentence breaks after its comma before "de" when it is longer than a line: each
// half holds one card, and every card with its value at any point searched fits a half.
TEST(WrongPickFeedback, EverySentenceFitsTwoLinesBrokenBeforeDe) {
  const std::vector<std::pair<int, int>> all = PointsInOrder();
  const std::vector<std::pair<int, int>> searched(all.begin(), all.begin() + 12);
  const Text anyCard = CpRuntime("a²");
  int longest = 0;
  for (const Text& t : DistinctTexts(9))
    for (const auto& [a, b] : searched) {
      const Counterexample found{a, b, *EvaluateNotation(t, a, b), -99999};
      // The card first and second, beside the shortest other card and the widest value.
      for (const Text& sentence : {CounterexampleText(t, anyCard, found),
                                   CounterexampleText(anyCard, t, {a, b, -99999, found.first})}) {
        ExpectWrappedAtWholeTerms(sentence);
        if (::testing::Test::HasFailure()) return;
        const FeedbackLines lines = WrapFeedback(sentence);
        if (lines.count == 2) {
          EXPECT_EQ(Utf8(lines.line[1]).rfind("de ", 0), 0u) << Utf8(sentence);
        }
        for (int k = 0; k < lines.count; ++k)
          longest = std::max<int>(longest, lines.line[k].length);
      }
    }
  EXPECT_LE(longest, kFeedbackColumns);
}

TEST(WrapFeedback, BreaksBetweenWholePiecesTheStrongestAndLatestThatFit) {
  const struct {
    const char *text, *lines;
  } cases[] = {
      {"(a+b)² = (a+b).(a+b)", "(a+b)² = (a+b).(a+b)"},
      // Before the last " = " that leaves a line that fits.
      {"(9a+9b)² = (9a+9b).(9a+9b) = 81a² + 81ab + 81ab + 81b² = 81a² + 162.ab + 81b² = (9a+9b)²",
       "(9a+9b)² = (9a+9b).(9a+9b) = 81a² + 81ab + 81ab + 81b² = 81a² + 162.ab + 81b²|= (9a+9b)²"},
      // The rest too long after either side of an "=": before a sign between terms.
      {"(a+b) = 81a² + 162ab - 81a² + 162ab - 81a² + 162ab - 81a² + 162ab - 81a² + 162ab - 81a² + "
       "162ab - 81a² + 162ab - 81a² + 162ab",
       "(a+b) = 81a² + 162ab - 81a² + 162ab - 81a² + 162ab - 81a² + 162ab - 81a²|+ 162ab - 81a² + "
       "162ab - 81a² + 162ab - 81a² + 162ab"},
      // The "=" ends the line when the next cannot start one that fits; a term's head
      // sign stays with its term.
      {"(9a+9b).(9a+9b).(9a+9b).(9a+9b).(9a+9b).(9a+9b).(9a+9b).(2a) = - 2187.a.a.b.b.a.b.a.a - 5b "
       "- 5b - 5b - 5b - 5b - 5b - 5b - 5b - 5b - 5b - 5b",
       "(9a+9b).(9a+9b).(9a+9b).(9a+9b).(9a+9b).(9a+9b).(9a+9b).(2a) =|- 2187.a.a.b.b.a.b.a.a - 5b "
       "- 5b - 5b - 5b - 5b - 5b - 5b - 5b - 5b - 5b - 5b"},
  };
  for (const auto& c : cases) {
    const Text text = CpRuntime(c.text);
    EXPECT_EQ(Joined(WrapFeedback(text)), c.lines);
    ExpectWrappedAtWholeTerms(text);
  }
}

TEST(HintFeedback, EveryHintIsItsIdentityOnOneLine) {
  for (int kind = 1; kind <= kKindCount; ++kind) {
    const FeedbackLines lines = HintFeedback(kind);
    ASSERT_EQ(lines.count, 1) << kind;
    EXPECT_EQ(Utf8(lines.line[0]), Utf8(IdentityHint(kind)));
    EXPECT_LE(lines.line[0].length, kFeedbackColumns);
  }
  EXPECT_EQ(Utf8(HintFeedback(4).line[0]), "két tag összegének négyzete: (x+y)² = x² + 2xy + y²");
}

}  // namespace
