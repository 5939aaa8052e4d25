// The ranking of a new result, as tables of cases.
#include "halloffame/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "halloffame/halloffame_support.h"
#include "halloffame/table.h"

namespace {

TEST(Ranking, BetterMeansHigherPercentThenFewerSecondsBothStrict) {
  struct Case {
    Result a, b;
    bool better;
  } const cases[] = {
      {{70, 100}, {70, 100}, false}, {{70, 99}, {70, 100}, true},
      {{71, 500}, {70, 100}, true},  {{69, 1}, {70, 100}, false},
      {{0, -5}, {0, 999}, true},     {{-1, 0}, {0, 999}, false},
      {{0, 999}, {-3, 999}, true},   {{100, 32767}, {99, -32768}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.a.percent << ", " << c.a.seconds << ") vs ("
                                    << c.b.percent << ", " << c.b.seconds << ")");
    EXPECT_EQ(IsBetterResult(c.a, c.b), c.better);
    HallOfFame table = DefaultHallOfFame();
    table.entries[kPlaces - 1].successPercent = c.b.percent;
    table.entries[kPlaces - 1].elapsedSeconds = c.b.seconds;
    EXPECT_EQ(QualifiesForHallOfFame(table, c.a), c.better);
  }
}

// SampleTable holds (100 - 5k %, 10k s) at place k: (95, 10), (90, 20), ... (50, 100).
TEST(Ranking, InsertionMovesWorseEntriesDownAndDropsTheOldTenth) {
  struct Case {
    Result result;
    int place;
  } const cases[] = {
      {{100, 0}, 1},                  // better than all
      {{95, 9}, 1},                   // fewer seconds than place 1
      {{95, 10}, 2},                  // equal to place 1 goes below it
      {{80, 40}, 5},                  // equal to place 4
      {{80, 39}, 4}, {{50, 99}, 10},  // just beats the tenth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.result.percent << ", " << c.result.seconds << ")");
    const HallOfFame before = SampleTable();
    HallOfFame table = before;
    ASSERT_TRUE(QualifiesForHallOfFame(table, c.result));
    EXPECT_EQ(InsertInto(table, c.result), c.place);
    const int k = c.place - 1;
    for (int i = 0; i < k; ++i) EXPECT_TRUE(SameEntry(table.entries[i], before.entries[i])) << i;
    // Until the name entry the new place holds the name of the entry above it (at
    // place 1 the old first one's).
    const PlayerName& above = before.entries[k > 0 ? k - 1 : 0].playerName;
    EXPECT_EQ(table.entries[k].playerName.View(), above.View());
    EXPECT_EQ(table.entries[k].successPercent, c.result.percent);
    EXPECT_EQ(table.entries[k].elapsedSeconds, c.result.seconds);
    for (int i = k + 1; i < kPlaces; ++i)
      EXPECT_TRUE(SameEntry(table.entries[i], before.entries[i - 1])) << i;

    // The entry the result starts as: an empty name over the bytes of that name.
    const ScoreEntry fresh = NewEntry(before, c.result);
    EXPECT_EQ(fresh.playerName.length, 0);
    EXPECT_TRUE(
        std::equal(fresh.playerName.chars, fresh.playerName.chars + kMaxNameLength, above.chars));
    EXPECT_EQ(fresh.successPercent, c.result.percent);
    EXPECT_EQ(fresh.elapsedSeconds, c.result.seconds);

    // A whole entry takes the same place, with every byte of its name.
    ScoreEntry named = fresh;
    named.playerName.Append(CpRuntime("Zoé"));
    HallOfFame withNamed = before;
    EXPECT_EQ(InsertEntry(withNamed, named), c.place);
    table.entries[k] = named;
    EXPECT_EQ(BytesOf(withNamed), BytesOf(table));
  }
}

TEST(Ranking, FirstSolvedBoardOnTheDefaultTableTakesPlaceOne) {
  HallOfFame table = DefaultHallOfFame();
  EXPECT_FALSE(QualifiesForHallOfFame(table, {0, 999}));
  ASSERT_TRUE(QualifiesForHallOfFame(table, {13, 5000}));
  EXPECT_EQ(InsertInto(table, {13, 5000}), 1);
  EXPECT_EQ(table.entries[0].successPercent, 13);
  EXPECT_EQ(table.entries[0].elapsedSeconds, 5000);
  for (int i = 1; i < kPlaces; ++i)
    EXPECT_TRUE(SameEntry(table.entries[i], DefaultHallOfFame().entries[i])) << i;
}

TEST(Ranking, AResultThatDoesNotEnterLeavesTheTableAsItWas) {
  const HallOfFame before = SampleTable();  // place 10 holds (50 %, 100 s)
  for (const Result r : {Result{50, 100}, Result{49, 0}, Result{-1, -1}}) {
    SCOPED_TRACE(testing::Message() << "(" << r.percent << ", " << r.seconds << ")");
    HallOfFame table = before;
    EXPECT_FALSE(QualifiesForHallOfFame(table, r));
    EXPECT_EQ(InsertInto(table, r), kPlaces + 1);
    EXPECT_EQ(InsertEntry(table, Entry("Late", r.percent, r.seconds)), kPlaces + 1);
    EXPECT_EQ(BytesOf(table), BytesOf(before));
  }
}

}  // namespace
