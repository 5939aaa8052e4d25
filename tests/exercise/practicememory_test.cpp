// A confused kind comes back on the next practice board and two boards after that,
// also when a board could not hold it; the log's rows seed the same memory.
#include "exercise/practicememory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<int> Due(const PracticeMemory& memory, KindMask allowed = kAllKinds) {
  const DueKinds due = KindsDue(memory, allowed);
  return std::vector<int>(due.kinds, due.kinds + due.count);
}

KindMask Mask(const std::vector<int>& kinds) {
  KindMask mask = 0;
  for (const int kind : kinds) mask |= KindBit(kind);
  return mask;
}

struct Board {
  std::vector<int> due;  // asked before the board
  bool timed;
  std::vector<int> dealt;
  std::vector<std::pair<int, int>> picks;  // the kinds of each wrong pick, in order
};

TEST(PracticeMemory, ConfusedKindsComeBackOnTheNextBoardAndTwoBoardsLater) {
  const Board boards[] = {
      /* 1 */ {{}, false, {1, 2, 3, 4, 5, 6, 7, 8}, {{4, 2}}},
      // Both kinds of one pick: the lower first.
      /* 2 */ {{2, 4}, false, {2, 4, 9, 10, 11, 12, 13, 14}, {{9, 13}, {10, 9}}},
      // The later pick first; 13 does not fit on this board and stays due.
      /* 3 */ {{9, 10, 13}, false, {9, 10, 1, 3, 5, 6, 7, 8}, {}},
      // 2 and 4 are back two boards after their return; 4 does not fit.
      /* 4 */ {{13, 2, 4}, false, {13, 2, 16, 1, 3, 5, 6, 7}, {{2, 16}}},
      // 2 confused again starts over; 9 and 10 two boards after their return.
      /* 5 */ {{2, 16, 9, 10, 4}, false, {2, 16, 9, 10, 4, 1, 3, 5}, {}},
      /* 6 */ {{13}, false, {13, 1, 3, 5, 6, 7, 8, 11}, {}},
      /* 7 */ {{2, 16}, false, {2, 16, 1, 3, 5, 6, 7, 8}, {}},
      // A timed board counts no wait; its confusions are due on the next practice board.
      /* 8 */ {{}, true, {1, 2, 3, 4, 5, 6, 7, 8}, {{5, 6}}},
      // Two cards of one kind from different pairs.
      /* 9 */ {{5, 6}, false, {5, 6, 7, 1}, {{7, 7}}},
      /* 10 */ {{7}, true, {}, {}},
      /* 11 */ {{7}, false, {7, 1, 2, 3}, {}},
      /* 12 */ {{5, 6}, false, {5, 6, 1, 2}, {}},
      /* 13 */ {{7}, false, {7, 1, 2, 3}, {}},
      /* 14 */ {{}, false, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
  };
  PracticeMemory memory;
  int number = 0;
  for (const Board& board : boards) {
    SCOPED_TRACE("board " + std::to_string(++number));
    EXPECT_EQ(Due(memory), board.due);
    for (const auto& [first, second] : board.picks) RecordWrongPick(memory, first, second);
    if (board.timed)
      EndTimedBoard(memory);
    else
      EndPracticeBoard(memory, Mask(board.dealt));
  }
}

TEST(PracticeMemory, OnlyAllowedKindsAreDueAndTheOthersWait) {
  PracticeMemory memory;
  RecordWrongPick(memory, 4, 9);
  EndPracticeBoard(memory, Mask({4, 9}));
  EXPECT_EQ(Due(memory, Mask({1, 2, 9})), std::vector<int>{9});
  EXPECT_EQ(Due(memory, Mask({1, 2})), std::vector<int>{});
  EXPECT_EQ(Due(memory), (std::vector<int>{4, 9}));
}

TEST(PracticeMemory, ThePupilsLastRowsInTheLogSeedIt) {
  PracticeMemory memory;
  // Oldest first; the first row is older than the rows that count.
  SeedFromLog(memory, {{1, 2}, {4, 9}, {}, {3, 3, 12, 4}, {0, 17}});
  EXPECT_EQ(Due(memory), (std::vector<int>{4, 12, 3}));
  // A pupil whose last rows hold fewer picks: those rows still count.
  PracticeMemory few;
  SeedFromLog(few, {{1, 2}, {4, 9}, {}, {3, 3, 12, 4}});
  EXPECT_EQ(Due(few), (std::vector<int>{4, 12, 3, 9}));

  // Seeded kinds return on the first board and two boards after it; a confusion of
  // this run comes before them.
  RecordWrongPick(few, 5, 6);
  EndTimedBoard(few);
  EXPECT_EQ(Due(few), (std::vector<int>{5, 6, 4, 12, 3, 9}));
  EndPracticeBoard(few, kAllKinds);
  EXPECT_EQ(Due(few), std::vector<int>{});
  EndPracticeBoard(few, kAllKinds);
  EXPECT_EQ(Due(few), (std::vector<int>{5, 6, 4, 12, 3, 9}));
  EndPracticeBoard(few, kAllKinds);
  EXPECT_EQ(Due(few), std::vector<int>{});

  PracticeMemory none;
  SeedFromLog(none, {});
  SeedFromLog(none, {{}, {}});
  EXPECT_EQ(Due(none), std::vector<int>{});
}

}  // namespace
