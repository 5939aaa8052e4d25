// A replace cut off at any moment: a child process writes one table after another and
// is killed with SIGKILL at random moments; the file must always hold one whole table.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "files/atomicfile.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "support/harness.h"

namespace {

// Table n differs from every other in its bytes and tells its own n.
HallOfFame NumberedTable(int n) {
  HallOfFame table = SampleTable();
  table.entries[0].playerName = Name("Save " + std::to_string(n));
  table.entries[0].elapsedSeconds = static_cast<std::int16_t>(n & 0x7FFF);
  table.entries[1].elapsedSeconds = static_cast<std::int16_t>(n >> 15);
  for (int k = 2; k < kPlaces; ++k)
    table.entries[k].successPercent = static_cast<std::int16_t>((n * (k + 1)) % 101);
  return table;
}

int NumberOf(const HallOfFame& table) {
  return table.entries[0].elapsedSeconds | (table.entries[1].elapsedSeconds << 15);
}

// Temporary files left by saves that were cut off; removed as they are counted.
int RemoveLeftovers() {
  int n = 0;
  DIR* dir = ::opendir(".");
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.rfind(".kalvo2.dat.", 0) == 0) {
      ::unlink(name.c_str());
      ++n;
    }
  }
  ::closedir(dir);
  return n;
}

void Save(int n) {
  const std::vector<std::uint8_t> bytes = BytesOf(NumberedTable(n));
  ReplaceFileAtomically("kalvo2.dat", bytes.data(), bytes.size());
}

[[noreturn]] void SaveForever(int first) {
  for (int n = first;; ++n) Save(n);
}

TEST(HallOfFameCrash, AKilledReplaceLeavesTheOldTableOrTheNewOneWhole) {
  constexpr int kKills = 200;
  ScopedTempDir dir;
  WriteFileBytes("kalvo2.dat", BytesOf(NumberedTable(0)));

  // Kill moments are spread over a few saves' time, whatever the disk's speed.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) Save(0);
  const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count() /
                          10;
  std::mt19937 random(20260422);
  std::uniform_int_distribution<int> delay(0, static_cast<int>(4 * saveMicros + 200));

  int last = 0, advanced = 0, cutOff = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(last + 1);
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::vector<std::uint8_t> bytes = ReadFileBytes("kalvo2.dat");
    ASSERT_EQ(bytes.size(), 250u) << "after kill " << kill;
    const int n = NumberOf(TableOf(bytes));
    ASSERT_EQ(bytes, BytesOf(NumberedTable(n))) << "after kill " << kill;
    ASSERT_GE(n, last) << "the file went back to an older table";
    advanced += n > last;
    last = n;
    cutOff += RemoveLeftovers() > 0;
  }
  std::printf(
      "%d kills: every file whole; %d cut a save short, %d came after a newer "
      "save, %d tables saved (%lld us a save)\n",
      kKills, cutOff, advanced, last, static_cast<long long>(saveMicros));
  EXPECT_GT(cutOff, 0) << "no kill fell inside a save";
  EXPECT_GT(advanced, 0) << "no save ever completed";
}

}  // namespace
