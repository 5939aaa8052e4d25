// Board generation: the exact order of the random draws against a board built by hand,
// and the properties every generated board has.
#include "exercise/board.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/random.h"
#include "exercise/stats.h"
#include "support/catalogue.h"
#include "support/evaluate.h"
#include "support/harness.h"

namespace {

class BoardGeneration : public GraphicsTest {};

struct ExpectedCard {
  int kind, form, p, q, r, outerRoll;
  const char* text;
};

// Kinds 2, 5, 6, 7, 8, 13, 14 and 16 with their coefficients, four exchanges that
// matter among 46 that name one cell twice, and the texts' own draws column by column.
TEST_F(BoardGeneration, DrawsComeInTheirOrderAndMakeTheBoardBuiltByHand) {
  constexpr double kSkip = 0.9;
  ScriptedDraws d;
  // Pair 0, row 0 left: kind 1 passed over, kind 2 taken on R = 8/15 exactly.
  d.Real(kSkip).Real(8.0 / 15.0);
  d.Real(0.2);                      // range 1..9
  d.Int(9, 0).Int(9, 0).Int(9, 4);  // p = q = 1: all three drawn again
  d.Int(9, 1).Int(9, 2).Int(9, 4);  // p 2, q 3, r 5
  d.Int(9, 6);                      // outerRoll 7
  // Pair 1, row 0 right: kinds 3 and 4 passed over, kind 5 taken.
  d.Real(kSkip).Real(kSkip).Real(0.0);
  d.Real(0.7);            // range 1..3
  d.Int(3, 0).Int(3, 2);  // p 1, q 3; r stays 5 from the left pair
  d.Int(9, 0);            // outerRoll 1
  // Pair 2, row 1 left: kind 6.
  d.Real(0.1);
  d.Real(0.5);                      // 0.5 is not below 0.5: range 1..3
  d.Int(3, 0).Int(3, 1).Int(3, 2);  // p 1, q 2, r 3
  d.Int(9, 8);                      // outerRoll 9
  // Pair 3, row 1 right: kind 7.
  d.Real(0.5);
  d.Real(0.1);            // range 1..9
  d.Int(9, 1).Int(9, 2);  // p 2, q 3; r 3
  d.Int(9, 3);            // outerRoll 4
  // Pair 4, row 2 left: kind 8.
  d.Real(0.44);
  d.Real(0.3);
  d.Int(9, 1).Int(9, 2).Int(9, 0);  // p 2, q 3, r 1
  d.Int(9, 4);                      // outerRoll 5
  // Pair 5, row 2 right: kinds 9 to 12 passed over, kind 13 taken.
  d.Real(kSkip).Real(kSkip).Real(kSkip).Real(kSkip).Real(0.2);
  d.Real(0.9);            // range 1..3
  d.Int(3, 0).Int(3, 0);  // p = q = 1: drawn again
  d.Int(3, 2).Int(3, 1);  // p 3, q 2; r 1
  d.Int(9, 6);            // outerRoll 7: numeric outer factor
  // Pair 6, row 3 left: kind 14.
  d.Real(0.6);
  d.Real(0.4);
  d.Int(9, 2).Int(9, 1).Int(9, 4);  // p 3, q 2, r 5
  d.Int(9, 4);                      // outerRoll 5: monomial
  // Pair 7, row 3 right: kind 15 passed over (1/2), kind 16 taken on 0.999 (1/1).
  d.Real(kSkip).Real(0.999);
  d.Real(0.6);
  d.Int(3, 0).Int(3, 1);  // p 1, q 2; r 5
  d.Int(9, 8);            // outerRoll 9, but p = 1: monomial
  // The exchanges.
  const std::array<std::array<std::int16_t, 4>, 4> swaps = {
      {{0, 0, 3, 3}, {1, 1, 1, 1}, {1, 0, 2, 2}, {0, 0, 1, 0}}};
  for (const auto& s : swaps)
    for (std::int16_t v : s) d.Int(4, v);
  for (int i = 4; i < 50; ++i) {
    const auto c = static_cast<std::int16_t>(i % 4), r = static_cast<std::int16_t>(i / 4 % 4);
    d.Int(4, c).Int(4, r).Int(4, c).Int(4, r);
  }
  // Texts, column by column: (1,1) kind 6, (1,2) kind 8, (2,2) kind 2, (3,1) kind 7.
  d.Real(0.69).Int(3, 2).Real(0.5).Real(0.7);

  ScopedRandomSource use(&d);
  GenerateBoard();
  EXPECT_EQ(d.Used(), d.Listed());
  for (const std::string& m : d.Mismatches()) ADD_FAILURE() << m;

  const ExpectedCard expected[4][4] = {
      // column 0, rows 0..3
      {{13, 1, 3, 2, 1, 7, "3 . (2a+b)"},
       {6, 1, 1, 2, 3, 9, "(a-2b)²"},
       {8, 1, 2, 3, 1, 5, "6.a²"},
       {14, 1, 3, 2, 5, 5, "3a . (2a-5b)"}},
      // column 1
      {{16, 2, 1, 2, 5, 9, "- 2a² + 5ab"},
       {6, 2, 1, 2, 3, 9, "a² - 4.ab + 4b²"},
       {8, 2, 2, 3, 1, 5, "2.3.a²"},
       {14, 2, 3, 2, 5, 5, "6a² - 15ab"}},
      // column 2
      {{5, 1, 1, 3, 5, 1, "a² - 9.b²"},
       {7, 1, 2, 3, 3, 4, "(2a+3b)²"},
       {2, 2, 2, 3, 5, 7, "(a-b).(a-b)"},
       {16, 1, 1, 2, 5, 9, "-a . (2a-5b)"}},
      // column 3
      {{5, 2, 1, 3, 5, 1, "(a-3b).(a+3b)"},
       {7, 2, 2, 3, 3, 4, "(2a+3b).(2a+3b)"},
       {13, 2, 3, 2, 1, 7, "6a + 3b"},
       {2, 1, 2, 3, 5, 7, "(a-b)²"}},
  };
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE("column " + std::to_string(c) + " row " + std::to_string(r));
      const Card& card = board.cells[c][r];
      const ExpectedCard& e = expected[c][r];
      EXPECT_EQ(card.kind, e.kind);
      EXPECT_EQ(card.form, e.form);
      EXPECT_EQ(card.coefP, e.p);
      EXPECT_EQ(card.coefQ, e.q);
      EXPECT_EQ(card.coefR, e.r);
      EXPECT_EQ(card.outerRoll, e.outerRoll);
      EXPECT_EQ(card.state, Open);
      EXPECT_EQ(Utf8(card.text), e.text);
      const TextOrigin o = CardTextOrigin(static_cast<std::int16_t>(c),
                                          static_cast<std::int16_t>(r), card.text.length);
      EXPECT_TRUE(ShowsText(o.x, o.y, card.text, 3, 2));
    }
  }
  EXPECT_EQ(GetColor(), 3);
}

TEST_F(BoardGeneration, OverwritesEveryFieldOfTheLastBoard) {
  for (auto& column : board.cells) {
    for (Card& card : column) {
      card.state = Matched;
      card.text = Cp("régi szöveg");
    }
  }
  exerciseStats.goodAnswers = 5;
  exerciseStats.wrongAnswers = 7;
  SeedRandom(11);
  GenerateBoard();
  for (auto& column : board.cells) {
    for (Card& card : column) {
      EXPECT_EQ(card.state, Open);
      EXPECT_NE(Utf8(card.text), "régi szöveg");
    }
  }
  EXPECT_EQ(exerciseStats.goodAnswers, 0);
  EXPECT_EQ(exerciseStats.wrongAnswers, 0);
}

TEST_F(BoardGeneration, TheSameSeedGivesTheSameBoard) {
  SeedRandom(2026);
  GenerateBoard();
  const Board first = board;
  SeedRandom(2026);
  GenerateBoard();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(Utf8(board.cells[c][r].text), Utf8(first.cells[c][r].text));
}

TEST(CardExpression, TheTestsReadingTakesTheNotationAndRejectsWhatIsNotAnExpression) {
  const long long a = 5, b = -3;
  EXPECT_EQ(EvaluateNotation(Cp("a²-b²"), a, b), 16);
  EXPECT_EQ(EvaluateNotation(Cp("- 6a² + 15ab"), a, b), -150 - 225);
  EXPECT_EQ(EvaluateNotation(Cp("-3a . (2a-5b)"), a, b), -15 * 25);
  EXPECT_EQ(EvaluateNotation(Cp("2.3.a.a"), a, b), 150);
  EXPECT_EQ(EvaluateNotation(Cp("4a² - 12.ab + 9b²"), a, b), 100 + 180 + 81);
  EXPECT_EQ(EvaluateNotation("−(2)a(3a−b) · (4)", a, b), -2 * 5 * 18 * 4);  // the identities' UTF-8
  for (const char* bad : {"", "a +", "(a-b", "a . . b", "2a)", "a²²x", "c", "a--b"})
    EXPECT_FALSE(EvaluateNotation(CpRuntime(bad), a, b)) << bad;
}

constexpr long long kPoints[][2] = {{2, 3}, {5, -7}, {-4, 11}, {13, 17}, {-19, -2}};
constexpr int kSeeds = 5000;

TEST_F(BoardGeneration, EveryBoardOfThousandsOfSeedsHoldsEightProperPairs) {
  int kindCount[17] = {};
  for (int seed = 0; seed < kSeeds; ++seed) {
    SeedRandom(static_cast<std::uint64_t>(seed) * 7919 + 1);
    GenerateBoard();
    SCOPED_TRACE("seed " + std::to_string(seed));

    const Card* byKind[17][2] = {};
    int perKind[17] = {};
    std::array<std::array<long long, std::size(kPoints)>, 16> values{};
    int index = 0;
    for (const auto& column : board.cells) {
      for (const Card& card : column) {
        ASSERT_GE(card.kind, 1);
        ASSERT_LE(card.kind, 16);
        if (perKind[card.kind] < 2) byKind[card.kind][perKind[card.kind]] = &card;
        ++perKind[card.kind];
        EXPECT_EQ(card.state, Open);
        EXPECT_GE(card.coefP, 1);
        EXPECT_LE(card.coefP, 9);
        EXPECT_GE(card.coefQ, 1);
        EXPECT_LE(card.coefQ, 9);
        EXPECT_GE(card.coefR, 1);
        EXPECT_LE(card.coefR, 9);
        EXPECT_GE(card.outerRoll, 1);
        EXPECT_LE(card.outerRoll, 9);
        EXPECT_GE(card.coefP * card.coefQ, 2);
        EXPECT_LE(card.text.length, 17) << Utf8(card.text);
        for (std::size_t i = 0; i < std::size(kPoints); ++i) {
          const auto v = EvaluateNotation(card.text, kPoints[i][0], kPoints[i][1]);
          ASSERT_TRUE(v) << "does not parse: \"" << Utf8(card.text) << "\"";
          EXPECT_EQ(*v, IdentityValue(card, kPoints[i][0], kPoints[i][1]))
              << "kind " << int(card.kind) << ": \"" << Utf8(card.text) << "\"";
          values[index][i] = *v;
        }
        ++index;
      }
    }

    int kinds = 0;
    for (int k = 1; k <= 16; ++k) {
      if (perKind[k] == 0) continue;
      ++kinds;
      ++kindCount[k];
      ASSERT_EQ(perKind[k], 2) << "kind " << k;
      const Card& x = *byKind[k][0];
      const Card& y = *byKind[k][1];
      EXPECT_EQ(x.form + y.form, 3) << "kind " << k << ": one form 1, one form 2";
      EXPECT_EQ(x.coefP, y.coefP);
      EXPECT_EQ(x.coefQ, y.coefQ);
      EXPECT_EQ(x.coefR, y.coefR);
      EXPECT_EQ(x.outerRoll, y.outerRoll);
      for (std::size_t i = 0; i < std::size(kPoints); ++i) {
        const auto vx = EvaluateNotation(x.text, kPoints[i][0], kPoints[i][1]);
        const auto vy = EvaluateNotation(y.text, kPoints[i][0], kPoints[i][1]);
        EXPECT_EQ(vx, vy) << "\"" << Utf8(x.text) << "\" and \"" << Utf8(y.text) << "\"";
      }
    }
    EXPECT_EQ(kinds, 8);

    // Cards of different pairs never show equal expressions.
    int i = 0;
    for (const auto& ci : board.cells) {
      for (const Card& x : ci) {
        int j = 0;
        for (const auto& cj : board.cells) {
          for (const Card& y : cj) {
            if (j > i && x.kind != y.kind) {
              EXPECT_NE(values[i], values[j])
                  << "\"" << Utf8(x.text) << "\" equals \"" << Utf8(y.text) << "\"";
            }
            ++j;
          }
        }
        ++i;
      }
    }
    if (HasFailure()) break;  // one board's report is enough
  }
  // Each kind is on about half of the boards.
  for (int k = 1; k <= 16; ++k) {
    EXPECT_GT(kindCount[k], kSeeds * 45 / 100) << "kind " << k;
    EXPECT_LT(kindCount[k], kSeeds * 55 / 100) << "kind " << k;
  }
}

}  // namespace
