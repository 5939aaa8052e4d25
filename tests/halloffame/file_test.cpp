// The hall-of-fame file: its bytes and the crash-safe replace. What start-up and
// shutdown do with each kind of file is in tests/wholeprogram/halloffame_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/atomicfile.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/table.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

// A fresh platform on a headless device for the file operations alone.
class HallOfFameFileTest : public ::testing::Test {
 protected:
  void SetUp() override { StartTestPlatform(device); }
  void TearDown() override { StopTestScreen(); }
  ScopedTempDir dir;
  HeadlessDevice device;
};

TEST(HallOfFameBytes, DefaultTableIsTenDefaultRecords) {
  EXPECT_EQ(BytesOf(DefaultHallOfFame()), DefaultBytes());
}

TEST(HallOfFameBytes, RecordLayoutIsLittleEndianWithTheBytesBehindTheName) {
  HallOfFame table = DefaultHallOfFame();
  table.entries[2].playerName.length = 3;  // "ism", with "eretlen" left behind
  table.entries[2].successPercent = -2;
  table.entries[2].elapsedSeconds = 0x1234;
  table.entries[9].playerName = Name("Ödön é Í ő ű");
  table.entries[9].successPercent = 100;
  table.entries[9].elapsedSeconds = -32768;
  const std::vector<std::uint8_t> bytes = BytesOf(table);
  ASSERT_EQ(bytes.size(), 250u);

  const std::vector<std::uint8_t> third(bytes.begin() + 50, bytes.begin() + 75);
  std::vector<std::uint8_t> expected = kDefaultRecord;
  expected[0] = 3;
  expected[21] = 0xFE, expected[22] = 0xFF;
  expected[23] = 0x34, expected[24] = 0x12;
  EXPECT_EQ(third, expected);

  const std::vector<std::uint8_t> tenth(bytes.begin() + 225, bytes.end());
  const std::vector<std::uint8_t> tenthExpected = {12,  0x99, 'd', 0x94, 'n', ' ',  0x82, ' ', 0x8D,
                                                   ' ', 0x93, ' ', 0x96, 0,   0,    0,    0,   0,
                                                   0,   0,    0,   100,  0,   0x00, 0x80};
  EXPECT_EQ(tenth, tenthExpected);

  // Decoding gives back every byte, the ones behind the names included.
  EXPECT_EQ(BytesOf(TableOf(bytes)), bytes);
}

TEST(HallOfFameBytes, ALengthByteAbove20IsCutTo20) {
  std::vector<std::uint8_t> bytes = DefaultBytes();
  bytes[0] = 200;
  for (int i = 1; i <= 20; ++i) bytes[i] = static_cast<std::uint8_t>('A' + i - 1);
  bytes[25] = 21;
  const HallOfFame table = TableOf(bytes);
  EXPECT_EQ(table.entries[0].playerName.View(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(table.entries[1].playerName.length, 20);
  EXPECT_EQ(table.entries[2].playerName.length, 10);
}

TEST_F(HallOfFameFileTest, ReplaceKeepsTheModeAndLeavesNoTemporaryFile) {
  WriteFileBytes("kalvo2.dat", DefaultBytes());
  ASSERT_EQ(::chmod("kalvo2.dat", 0640), 0);
  const std::vector<std::uint8_t> fresh = BytesOf(SampleTable());
  EXPECT_EQ(ReplaceFileAtomically("kalvo2.dat", fresh.data(), fresh.size()), 0);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), fresh);
  EXPECT_EQ(ModeOf("kalvo2.dat"), 0640u);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kalvo2.dat"});
}

TEST_F(HallOfFameFileTest, ReplaceFollowsASymbolicLink) {
  ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
  WriteFileBytes("elsewhere/scores", DefaultBytes());
  ASSERT_EQ(::symlink("elsewhere/scores", "kalvo2.dat"), 0);
  const std::vector<std::uint8_t> fresh = BytesOf(SampleTable());
  EXPECT_EQ(ReplaceFileAtomically("kalvo2.dat", fresh.data(), fresh.size()), 0);
  struct stat st;
  ASSERT_EQ(::lstat("kalvo2.dat", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes("elsewhere/scores"), fresh);
  EXPECT_EQ(FolderEntries("elsewhere"), std::vector<std::string>{"scores"});
}

// Write bits decide, whoever runs the tests: root is not stopped by permission bits,
// the replace is.
TEST_F(HallOfFameFileTest, ProtectedFileOrFolderIsNeverReplacedOrWritten) {
  const std::vector<std::uint8_t> fresh = BytesOf(SampleTable());
  WriteFileBytes("kalvo2.dat", DefaultBytes());
  ASSERT_EQ(::chmod("kalvo2.dat", 0444), 0);
  EXPECT_EQ(ReplaceFileAtomically("kalvo2.dat", fresh.data(), fresh.size()), 5);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), DefaultBytes());
  EXPECT_EQ(ModeOf("kalvo2.dat"), 0444u);

  // A folder without write bits takes no new file, and a file in it without write bits
  // stays as it is.
  ASSERT_EQ(::mkdir("locked", 0755), 0);
  WriteFileBytes("locked/kalvo2.dat", DefaultBytes());
  ASSERT_EQ(::chmod("locked/kalvo2.dat", 0444), 0);
  ASSERT_EQ(::chmod("locked", 0555), 0);
  EXPECT_EQ(ReplaceFileAtomically("locked/kalvo2.dat", fresh.data(), fresh.size()), 5);
  EXPECT_EQ(CreateFileAtomically("locked/new.dat", fresh.data(), fresh.size()), 5);
  ASSERT_EQ(::chmod("locked", 0755), 0);
  EXPECT_EQ(FolderEntries("locked"), std::vector<std::string>{"kalvo2.dat"});
  EXPECT_EQ(ReadFileBytes("locked/kalvo2.dat"), DefaultBytes());
}

// A writable table in a folder that takes no new file is still saved: over its old
// bytes, cut to its length, never shorter than a whole table.
TEST_F(HallOfFameFileTest, WritableFileInALockedFolderIsUpdatedInPlace) {
  const std::vector<std::uint8_t> fresh = BytesOf(SampleTable());
  ASSERT_EQ(::mkdir("locked", 0755), 0);
  std::vector<std::uint8_t> longer = DefaultBytes();
  longer.resize(300, 0x55);
  WriteFileBytes("locked/kalvo2.dat", longer);
  ASSERT_EQ(::chmod("locked", 0555), 0);
  EXPECT_EQ(ReplaceFileAtomically("locked/kalvo2.dat", fresh.data(), fresh.size()), 0);
  ASSERT_EQ(::chmod("locked", 0755), 0);
  EXPECT_EQ(FolderEntries("locked"), std::vector<std::string>{"kalvo2.dat"});
  EXPECT_EQ(ReadFileBytes("locked/kalvo2.dat"), fresh);
}

TEST_F(HallOfFameFileTest, CreateLeavesAnExistingFileAsItIs) {
  const std::vector<std::uint8_t> fresh = BytesOf(SampleTable());
  WriteFileBytes("kalvo2.dat", {1, 2, 3});
  EXPECT_EQ(CreateFileAtomically("kalvo2.dat", fresh.data(), fresh.size()), 5);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(CreateFileAtomically("other.dat", fresh.data(), fresh.size()), 0);
  EXPECT_EQ(ReadFileBytes("other.dat"), fresh);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"kalvo2.dat", "other.dat"}));
}

}  // namespace
