// The rule by which copies sharing one file keep every result: a save inserts the
// results its run added into the file as it stands, by the ranking rule.
#include "halloffame/merge.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "halloffame/halloffame_support.h"

namespace {

// A table with these entries at the top, the rest "ismeretlen", 0 %, 999 s.
HallOfFame Table(std::initializer_list<ScoreEntry> top) {
  HallOfFame table = DefaultHallOfFame();
  int place = 0;
  for (const ScoreEntry& e : top) table.entries[place++] = e;
  return table;
}

AddedResults Added(std::initializer_list<ScoreEntry> results) {
  AddedResults added;
  for (const ScoreEntry& e : results) AddResult(added, e);
  return added;
}

std::string Describe(const HallOfFame& table) {
  std::string s;
  for (const ScoreEntry& e : table.entries)
    s += std::string(e.playerName.View()) + " " + std::to_string(e.successPercent) + "/" +
         std::to_string(e.elapsedSeconds) + "; ";
  return s;
}

const ScoreEntry kAnna = Entry("Anna", 90, 40), kBela = Entry("Béla", 80, 50),
                 kCili = Entry("Cili", 70, 60), kDani = Entry("Dani", 60, 70);

// Ten results of 50 % in 1..10 s: a full table that a result needs 50 % in under
// 10 s to enter.
HallOfFame FullTable() {
  HallOfFame table;
  for (int k = 0; k < kPlaces; ++k)
    table.entries[k] = Entry("Old " + std::to_string(k + 1), 50, static_cast<std::int16_t>(k + 1));
  return table;
}

TEST(MergeRule, TableOfCases) {
  HallOfFame full = FullTable();
  HallOfFame grown;  // others saved two better results since this run read it
  grown.entries[0] = Entry("Other A", 99, 1);
  grown.entries[1] = Entry("Other B", 98, 1);
  for (int k = 2; k < kPlaces; ++k) grown.entries[k] = full.entries[k - 2];

  auto withTop = [](HallOfFame t, std::vector<ScoreEntry> top, int from = 0) {
    for (std::size_t i = 0; i < top.size(); ++i) t.entries[from + i] = top[i];
    return t;
  };

  struct Case {
    const char* what;
    FileReading file;
    HallOfFame lastRead;
    AddedResults added;
    HallOfFame expected;
  };
  const Case cases[] = {
      {"nothing added: the file is left as it is",
       {FileState::Whole, Table({kAnna})},
       Table({}),
       Added({}),
       {}},
      {"disjoint results each go to their place",
       {FileState::Whole, Table({kAnna, kCili})},
       Table({kAnna, kCili}),
       Added({kDani, kBela}),
       Table({kAnna, kBela, kCili, kDani})},
      {"a result equal to one in the file goes below it",
       {FileState::Whole, Table({kAnna, kBela})},
       Table({}),
       Added({Entry("Bea", 80, 50)}),
       Table({kAnna, kBela, Entry("Bea", 80, 50)})},
      {"equal results of one run stay in the order they came",
       {FileState::Whole, Table({})},
       Table({}),
       Added({Entry("First", 70, 60), Entry("Second", 70, 60)}),
       Table({Entry("First", 70, 60), Entry("Second", 70, 60)})},
      {"results push the file's worst out, and each other",
       {FileState::Whole, full},
       full,
       Added({Entry("New 1", 50, 0), Entry("New 2", 51, 9), Entry("New 3", 50, 9)}),
       withTop(withTop(full, {Entry("New 2", 51, 9), Entry("New 1", 50, 0)}),
               {full.entries[0], full.entries[1], full.entries[2], full.entries[3], full.entries[4],
                full.entries[5], full.entries[6], full.entries[7]},
               2)},
      {"a table grown by others meanwhile is merged into, not the one read before",
       {FileState::Whole, grown},
       full,
       Added({Entry("Mine", 50, 2)}),
       withTop(grown,
               {Entry("Mine", 50, 2), full.entries[2], full.entries[3], full.entries[4],
                full.entries[5], full.entries[6]},
               4)},
      // It entered the table this run read, but the two better results saved meanwhile
      // push it out: the file holds the true ten best.
      {"a result pushed out by others before the save stays out",
       {FileState::Whole, grown},
       full,
       Added({Entry("Late", 50, 9)}),
       grown},
      {"a file damaged meanwhile: merged into the table this run read last",
       {FileState::Damaged, {}},
       Table({kAnna, kCili}),
       Added({kBela}),
       Table({kAnna, kBela, kCili})},
      {"a file removed meanwhile: a fresh default table",
       {FileState::Missing, {}},
       Table({kAnna}),
       Added({kBela}),
       Table({kBela})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SavePlan plan = PlanSave(c.file, c.lastRead, c.added);
    // A result that no longer enters still means a write, of the file as it stands.
    EXPECT_EQ(plan.write, c.added.count > 0);
    if (!plan.write) continue;
    EXPECT_EQ(BytesOf(plan.table), BytesOf(c.expected))
        << Describe(plan.table) << "\nexpected " << Describe(c.expected);
  }
}

TEST(MergeRule, AWholeEntryGoesInWithTheBytesBehindItsName) {
  ScoreEntry mine = Entry("Leftover letters", 75, 5);
  mine.playerName.length = 3;
  const HallOfFame merged = MergeResults(Table({kAnna}), Added({mine}));
  EXPECT_EQ(BytesOf(merged).at(kRecordBytes + 4), 't');  // "Lef|tover": kept behind the name
  EXPECT_EQ(merged.entries[1].playerName.View(), "Lef");
}

TEST(MergeRule, ARunKeepsItsTenBestResultsOnly) {
  AddedResults added;
  for (int i = 0; i < 25; ++i)
    AddResult(added, Entry("R" + std::to_string(i), static_cast<std::int16_t>(i % 13), 10));
  ASSERT_EQ(added.count, kPlaces);
  // 12 twice (i = 12 and 25 is not reached), then 11, 11, 10, 10, ...: the best ten.
  const std::vector<int> expected = {12, 11, 11, 10, 10, 9, 9, 8, 8, 7};
  for (int k = 0; k < kPlaces; ++k) EXPECT_EQ(added.entries[k].successPercent, expected[k]) << k;
  EXPECT_EQ(added.entries[1].playerName.View(), "R11");  // equal ones as they came
  EXPECT_EQ(added.entries[2].playerName.View(), "R24");
}

TEST(MergeRule, WhatTheBytesReadHold) {
  std::vector<std::uint8_t> bytes = BytesOf(Table({kAnna}));
  EXPECT_EQ(ReadingOf(bytes.data(), 249).state, FileState::Damaged);
  EXPECT_EQ(ReadingOf(bytes.data(), 0).state, FileState::Damaged);
  bytes.resize(300, 0xAB);
  const FileReading reading = ReadingOf(bytes.data(), bytes.size());
  ASSERT_EQ(reading.state, FileState::Whole);
  EXPECT_EQ(BytesOf(reading.table), BytesOf(Table({kAnna})));
}

}  // namespace
