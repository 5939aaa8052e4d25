// The table of the run and its file: a named result takes its place once, is kept for
// the save, and reaches the file at the moment the save policy says, never twice.
// Many copies on one file are in sharing_test.cpp, cut-off saves in crash_test.cpp.
#include "halloffame/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "halloffame/halloffame_support.h"
#include "halloffame/ranking.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

class HallOfFameStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { StartTestPlatform(device); }
  void TearDown() override {
    SetSavePolicy(SavePolicy::AtShutdown);
    StopTestScreen();
  }
  ScopedTempDir dir;
  HeadlessDevice device;
};

// A result named in this run, as the result screen makes it.
ScoreEntry Named(std::string_view name, std::int16_t percent, std::int16_t seconds) {
  ScoreEntry entry = NewEntry(hallOfFame, {percent, seconds});
  entry.playerName.Append(CpRuntime(name));
  return entry;
}

// The file as another copy leaves it: a whole table, and bytes behind it that only a
// write of this run would cut off.
std::vector<std::uint8_t> OthersFile(const HallOfFame& table) {
  std::vector<std::uint8_t> bytes = BytesOf(table);
  bytes.resize(300, 0xAB);
  return bytes;
}

TEST_F(HallOfFameStoreTest, SavedTableReadsBackByteForByte) {
  WriteFileBytes("kalvo2.dat", BytesOf(SampleTable()));
  LoadHallOfFame();
  ASSERT_NE(RecordResult(Named("Ödön", 77, 12)), 0);
  const std::vector<std::uint8_t> saved = BytesOf(hallOfFame);
  ASSERT_NE(saved, BytesOf(SampleTable()));
  SaveHallOfFame();
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), saved);
  hallOfFame = DefaultHallOfFame();
  LoadHallOfFame();
  EXPECT_EQ(BytesOf(hallOfFame), saved);
  EXPECT_EQ(PendingIoStatus(), 0);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kalvo2.dat"});
}

TEST_F(HallOfFameStoreTest, SaveMakesAFileProtectedDuringTheRunWritableAgain) {
  WriteFileBytes("kalvo2.dat", DefaultBytes());
  LoadHallOfFame();
  ASSERT_EQ(::chmod("kalvo2.dat", 0444), 0);
  ASSERT_NE(RecordResult(Named("Zoé", 50, 30)), 0);
  SaveHallOfFame();
  EXPECT_TRUE(SameEntry(TableOf(ReadFileBytes("kalvo2.dat")).entries[0], Entry("Zoé", 50, 30)));
  EXPECT_NE(ModeOf("kalvo2.dat") & 0200, 0u);
}

// SampleTable holds (100 - 5k %, 10k s) at place k: 89 % goes to place 3, over the
// bytes of "Player 2" that the walk leaves there.
TEST_F(HallOfFameStoreTest, AResultTakesItsPlaceOnceAndReachesTheFileWhenThePolicySays) {
  for (const SavePolicy policy : {SavePolicy::AtShutdown, SavePolicy::AfterEveryNameEntry}) {
    const bool atOnce = policy == SavePolicy::AfterEveryNameEntry;
    SCOPED_TRACE(atOnce ? "after every name" : "at shutdown");
    ScopedTempDir caseDir;
    SetSavePolicy(policy);
    WriteFileBytes("kalvo2.dat", BytesOf(SampleTable()));
    LoadHallOfFame();

    const ScoreEntry entry = Named("Zoé", 89, 30);
    HallOfFame expected = SampleTable();
    ASSERT_EQ(InsertEntry(expected, entry), 3);
    EXPECT_EQ(RecordResult(entry), 3);
    EXPECT_EQ(BytesOf(hallOfFame), BytesOf(expected));
    EXPECT_EQ(ReadFileBytes("kalvo2.dat"), BytesOf(atOnce ? expected : SampleTable()));

    // Another copy leaves the file as it saw it. The save at the end writes what is
    // still this run's own: under the policy of every name, nothing.
    WriteFileBytes("kalvo2.dat", OthersFile(atOnce ? expected : SampleTable()));
    SaveHallOfFame();
    EXPECT_EQ(ReadFileBytes("kalvo2.dat"), atOnce ? OthersFile(expected) : BytesOf(expected));
    EXPECT_EQ(BytesOf(hallOfFame), BytesOf(expected));
  }
}

TEST_F(HallOfFameStoreTest, AResultThatDoesNotEnterIsNotKept) {
  const HallOfFame table = SampleTable();  // place 10 holds (50 %, 100 s)
  WriteFileBytes("kalvo2.dat", OthersFile(table));
  LoadHallOfFame();
  EXPECT_EQ(RecordResult(Entry("Late", 50, 100)), 0);
  EXPECT_EQ(BytesOf(hallOfFame), BytesOf(table));
  SaveHallOfFame();  // nothing of this run's to write
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), OthersFile(table));
}

}  // namespace
