// Dealing a practice board: for thousands of seeds and every size of the teacher's
// choice, eight proper pairs, no card equal in value to a card of another pair (by the
// tests' own reading of the texts), the kinds mixed, the due kinds dealt; a kind
// without coefficients dealt again in its sibling's shape.
#include "exercise/practiceboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/practicememory.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "support/catalogue.h"
#include "support/evaluate.h"
#include "support/harness.h"

namespace {

class PracticeDealing : public GraphicsTest {};

// Degree 2 at most in a and in b: three values of each tell two expressions apart.
constexpr long long kGrid[] = {-2, 1, 3};
using Values = std::array<long long, 9>;

Values ValuesOf(const Card& card) {
  Values v{};
  int i = 0;
  for (long long a : kGrid) {
    for (long long b : kGrid) {
      const auto value = EvaluateNotation(card.text, a, b);
      EXPECT_TRUE(value) << "does not parse: \"" << Utf8(card.text) << "\"";
      v[static_cast<std::size_t>(i++)] = value.value_or(0);
    }
  }
  return v;
}

int KindsIn(KindMask mask) {
  int n = 0;
  for (int k = 1; k <= 16; ++k) n += HasKind(mask, k) ? 1 : 0;
  return n;
}

// A random mask of `size` kinds.
KindMask RandomMask(std::mt19937& random, int size) {
  std::array<int, 16> kinds{};
  for (int k = 0; k < 16; ++k) kinds[static_cast<std::size_t>(k)] = k + 1;
  std::shuffle(kinds.begin(), kinds.end(), random);
  KindMask mask = 0;
  for (int i = 0; i < size; ++i) mask |= KindBit(kinds[static_cast<std::size_t>(i)]);
  return mask;
}

// Every property a practice board has, whatever the seed.
void CheckBoard(KindMask allowed) {
  int cellsOfPair[kPracticePairs] = {};
  int formsOfPair[kPracticePairs] = {};
  Values valueOf[kPracticePairs] = {};
  KindMask counted = 0;
  for (std::int16_t c = 0; c < kBoardColumns; ++c) {
    for (std::int16_t r = 0; r < kBoardRows; ++r) {
      const Card& card = board.cells[c][r];
      const int pair = practiceBoard.cells.pair[c][r];
      ASSERT_LT(pair, kPracticePairs);
      const PracticePair& p = practiceBoard.pairs[pair];
      EXPECT_EQ(card.kind, p.shape);
      EXPECT_EQ(card.state, Open);
      EXPECT_GE(card.coefP * card.coefQ, 2);
      EXPECT_LE(card.text.length, 17) << Utf8(card.text);
      EXPECT_EQ(PracticeKind({c, r}), p.kind);
      EXPECT_TRUE(HasKind(allowed, p.kind)) << int(p.kind);
      counted |= KindBit(p.kind);
      const Values v = ValuesOf(card);
      // The shown text is the identity of its shape with its numbers.
      EXPECT_EQ(v[0], IdentityValue(card, kGrid[0], kGrid[0])) << Utf8(card.text);
      if (cellsOfPair[pair]++ == 0)
        valueOf[pair] = v;
      else
        EXPECT_EQ(v, valueOf[pair]) << "the two cards of a pair are equal";
      formsOfPair[pair] += card.form;
    }
  }
  for (int j = 0; j < kPracticePairs; ++j) {
    EXPECT_EQ(cellsOfPair[j], 2) << "pair " << j;
    EXPECT_EQ(formsOfPair[j], 3) << "pair " << j << ": one form 1, one form 2";
    for (int k = 0; k < j; ++k)
      EXPECT_NE(valueOf[j], valueOf[k]) << "pairs " << k << " and " << j << " are equal";
  }
  EXPECT_EQ(counted, practiceBoard.dealt);
  const int allowedCount = KindsIn(allowed);
  EXPECT_GE(KindsIn(counted), allowedCount < 4 ? allowedCount : 4);
}

TEST_F(PracticeDealing, ThousandsOfSeedsForEachSizeOfTheChoiceGiveEightProperPairs) {
  constexpr int kSeeds = 2000;
  for (const int size : {1, 2, 3, 8, 16}) {
    std::mt19937 masks(static_cast<unsigned>(size));
    for (int seed = 0; seed < kSeeds; ++seed) {
      // Every single kind in turn, random choices of the larger sizes.
      const KindMask allowed = size == 1 ? KindBit(seed % 16 + 1) : RandomMask(masks, size);
      SeedRandom(static_cast<std::uint64_t>(seed) * 104729 + static_cast<std::uint64_t>(size));
      DealPracticeBoard(allowed, {});
      SCOPED_TRACE("size " + std::to_string(size) + " seed " + std::to_string(seed));
      CheckBoard(allowed);
      if (HasFatalFailure() || HasFailure()) return;
    }
  }
}

TEST_F(PracticeDealing, AKindWithoutCoefficientsDealtAgainTakesItsSiblingsShape) {
  struct Case {
    int kind, sibling;
  };
  for (const Case c : {Case{1, 5}, {2, 6}, {3, 8}, {4, 7}, {9, 13}, {10, 14}, {11, 15}, {12, 16}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    for (int seed = 0; seed < 50; ++seed) {
      SeedRandom(static_cast<std::uint64_t>(seed));
      DealPracticeBoard(KindBit(c.kind), {});
      int own = 0;
      for (const PracticePair& p : practiceBoard.pairs) {
        EXPECT_EQ(p.kind, c.kind);
        if (p.shape == c.kind) {
          ++own;
        } else {
          EXPECT_EQ(p.shape, c.sibling);
          // The siblings of 9..12 keep the outer factor p·a.
          if (c.kind >= 9) {
            EXPECT_LE(p.numbers.outerRoll, 5);
          }
        }
      }
      EXPECT_EQ(own, 1);
    }
  }
  // Kinds with coefficients are their own sibling.
  for (int kind : {5, 6, 7, 8, 13, 14, 15, 16}) EXPECT_EQ(SiblingShape(kind), kind);
}

TEST_F(PracticeDealing, TheDueKindsAreDealtFirstAmongTheAllowedOnes) {
  struct Case {
    const char* what;
    KindMask allowed;
    std::vector<int> due;       // as the memory gives them, most recent first
    std::vector<int> expected;  // the first kinds dealt
  };
  const Case cases[] = {
      {"one due kind", kAllKinds, {4}, {4}},
      {"two, most recent first", kAllKinds, {9, 4}, {9, 4}},
      {"a due kind the teacher left out is not dealt",
       KindBit(1) | KindBit(2) | KindBit(4),
       {9, 4},
       {4}},
      {"more than eight due: the eight most recent",
       kAllKinds,
       {16, 15, 14, 13, 12, 11, 10, 9, 8, 7},
       {16, 15, 14, 13, 12, 11, 10, 9}},
      {"one kind allowed and due", KindBit(6), {6}, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DueKinds due;
    for (int k : c.due) due.kinds[due.count++] = static_cast<ExpressionKind>(k);
    for (int seed = 0; seed < 20; ++seed) {
      SeedRandom(static_cast<std::uint64_t>(seed) + 77);
      DealPracticeBoard(c.allowed, due);
      CheckBoard(c.allowed);
      for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(practiceBoard.pairs[i].kind, c.expected[i]) << "pair " << i;
    }
  }
}

// The memory with a fixed seed: a kind confused on a board comes back on the next one
// and once more two boards later; confused in the log, on the first and third board.
TEST_F(PracticeDealing, WhatThePupilConfusedComesBackOnTheBoardsTheMemorySays) {
  struct PracticeStep {
    std::vector<std::pair<int, int>> wrongPicks;  // made on this board
    std::vector<int> mustHold;                    // kinds dealt on it
  };
  struct Case {
    const char* what;
    KindMask allowed;
    std::vector<std::vector<int>> logRows;
    std::vector<PracticeStep> boards;
  };
  const KindMask fewKinds = KindBit(1) | KindBit(4) | KindBit(9) | KindBit(13) | KindBit(15) |
                            KindBit(7) | KindBit(11) | KindBit(16) | KindBit(2) | KindBit(10);
  const Case cases[] = {
      {"confused on the first board",
       kAllKinds,
       {},
       {{{{4, 9}}, {}}, {{}, {4, 9}}, {{}, {}}, {{}, {4, 9}}}},
      {"from the log: a week ago",
       fewKinds,
       {{}, {4, 13}, {15, 15}},
       {{{}, {4, 13, 15}}, {{}, {}}, {{}, {4, 13, 15}}}},
      {"confused again on its return",
       kAllKinds,
       {},
       {{{{2, 7}}, {}}, {{{7, 11}}, {2, 7}}, {{}, {7, 11}}, {{}, {2}}, {{}, {7, 11}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeMemory memory;
    SeedFromLog(memory, c.logRows);
    SeedRandom(2026);
    int n = 0;
    for (const PracticeStep& b : c.boards) {
      SCOPED_TRACE("board " + std::to_string(++n));
      DealPracticeBoard(c.allowed, KindsDue(memory, c.allowed));
      CheckBoard(c.allowed);
      for (int kind : b.mustHold) EXPECT_TRUE(HasKind(practiceBoard.dealt, kind)) << kind;
      for (const auto& [first, second] : b.wrongPicks) RecordWrongPick(memory, first, second);
      EndPracticeBoard(memory, practiceBoard.dealt);
    }
  }
}

TEST_F(PracticeDealing, TheSameSeedGivesTheSameBoardAndTheScreenHasNoClock) {
  SeedRandom(5);
  DealPracticeBoard(KindBit(4) | KindBit(5), {});
  const Board first = board;
  const PracticeBoard firstPairs = practiceBoard;
  SeedRandom(5);
  DealPracticeBoard(KindBit(4) | KindBit(5), {});
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(Utf8(board.cells[c][r].text), Utf8(first.cells[c][r].text));
      EXPECT_EQ(practiceBoard.cells.pair[c][r], firstPairs.cells.pair[c][r]);
    }
  }
  EXPECT_TRUE(ShowsText(30, 38, Cp("Gyakorlás: nincs időmérés. F3: súgó, ESC: vége."),
                        colour::kOrange, colour::kDarkGreen));
  EXPECT_TRUE(ShowsText(340, 430, Cp("Súgók száma:     0"), colour::kOrange, colour::kDarkGreen));
  EXPECT_FALSE(ShowsText(340, 430, Cp("Idő:"), colour::kOrange, colour::kDarkGreen));
}

}  // namespace
