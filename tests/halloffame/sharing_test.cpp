// Many copies of the program on one hall-of-fame file, as in a school lab: each copy is
// a process of its own (tests/player), they end together in random orders, some are
// killed with SIGKILL, one runs as another user in a sticky folder. The file must
// always be whole and hold the true ten best of every result whose save completed.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "exercise/exercise_support.h"
#include "files/atomicfile.h"
#include "halloffame/halloffame_support.h"
#include "support/harness.h"

namespace {

// A running player process with its stdin and stdout.
struct Player {
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string name;
  int percent = -1, seconds = -1;
  int status = -1;
};

// Starts the player executable in the current folder; as another user when uid is set.
Player Start(const std::string& name, int wrongPicks, int pauseMs, uid_t uid = 0, gid_t gid = 0) {
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) std::abort();
  std::fflush(nullptr);
  Player p;
  p.name = name;
  p.pid = ::fork();
  if (p.pid == 0) {
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    ::close(toChild[0]), ::close(toChild[1]), ::close(fromChild[0]), ::close(fromChild[1]);
    if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
      ::_exit(98);
    const std::string wrong = std::to_string(wrongPicks), pause = std::to_string(pauseMs);
    ::execl(KALVORA_PLAYER, "kalvora_player", name.c_str(), wrong.c_str(), pause.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(97);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  p.in = toChild[1];
  p.out = fromChild[0];
  return p;
}

// The player's first line, once it waits on the list (or the title): its result.
bool AwaitRanked(Player& p) {
  std::string line;
  char c;
  pollfd fd{p.out, POLLIN, 0};
  while (::poll(&fd, 1, 20000) > 0 && ::read(p.out, &c, 1) == 1 && c != '\n') line += c;
  if (line == "ready") return true;
  return std::sscanf(line.c_str(), "ranked %d %d", &p.percent, &p.seconds) == 2;
}

void Release(Player& p, long micros) {
  const std::string line = std::to_string(micros) + "\n";
  if (::write(p.in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
}

void Reap(Player& p) {
  ::waitpid(p.pid, &p.status, 0);
  ::close(p.in);
  ::close(p.out);
}

bool EndedInOrder(const Player& p) { return WIFEXITED(p.status) && WEXITSTATUS(p.status) == 0; }

std::vector<std::string> Leftovers() {
  std::vector<std::string> names;
  DIR* dir = ::opendir(".");
  while (const dirent* e = ::readdir(dir))
    if (std::string(e->d_name).rfind(".kalvo2.dat.", 0) == 0) names.push_back(e->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

struct Row {
  std::string name;
  int percent, seconds;
  bool operator==(const Row&) const = default;
};

std::vector<Row> RowsOf(const HallOfFame& table) {
  std::vector<Row> rows;
  for (const ScoreEntry& e : table.entries)
    rows.push_back({std::string(e.playerName.View()), e.successPercent, e.elapsedSeconds});
  return rows;
}

std::string Describe(const std::vector<Row>& rows) {
  std::string s;
  for (const Row& r : rows)
    s += r.name + " " + std::to_string(r.percent) + "/" + std::to_string(r.seconds) + "; ";
  return s;
}

// The ten best of all these results (no two equal here), best first.
std::vector<Row> TenBest(std::vector<Row> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return IsBetterResult(
        {static_cast<std::int16_t>(a.percent), static_cast<std::int16_t>(a.seconds)},
        {static_cast<std::int16_t>(b.percent), static_cast<std::int16_t>(b.seconds)});
  });
  rows.resize(kPlaces);
  return rows;
}

// The table each round starts from: percents no player reaches (8 pairs and 0, 1, 2
// wrong picks give 100, 89, 80), so no result equals one of them; two of them better
// than some of the players' results.
HallOfFame StartingTable() {
  const int percents[kPlaces] = {95, 85, 75, 70, 65, 60, 55, 50, 45, 40};
  HallOfFame table;
  for (int k = 0; k < kPlaces; ++k)
    table.entries[k] =
        Entry("Start " + std::to_string(k + 1), static_cast<std::int16_t>(percents[k]), 500);
  return table;
}

// Ten players, each with a result no other one has: a different pause (a second or more
// apart) and a random number of wrong picks.
std::vector<Player> StartTen(int round, std::mt19937& random) {
  std::vector<int> pauses;
  for (int i = 0; i < 10; ++i) pauses.push_back(1000 + 2000 * i);
  std::shuffle(pauses.begin(), pauses.end(), random);
  std::vector<Player> players;
  for (int i = 0; i < 10; ++i)
    players.push_back(Start("R" + std::to_string(round) + " P" + std::to_string(i),
                            static_cast<int>(random() % 3), pauses[i]));
  return players;
}

class SharedFile : public ::testing::Test {
 protected:
  void SetUp() override { CopyFontHere(); }
  ScopedTempDir dir;
};

TEST_F(SharedFile, TenCopiesEndingTogetherKeepEveryResultTheTenBestAllow) {
  std::mt19937 random(20260422);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    WriteFileBytes("kalvo2.dat", BytesOf(StartingTable()));
    std::vector<Player> players = StartTen(round, random);
    std::vector<Row> all = RowsOf(StartingTable());
    for (Player& p : players) {
      ASSERT_TRUE(AwaitRanked(p)) << p.name;
      all.push_back({p.name, p.percent, p.seconds});
    }
    // All released at once; each ends at a random moment within the same 100 ms.
    for (Player& p : players) Release(p, static_cast<long>(random() % 100000));
    for (Player& p : players) Reap(p);
    for (const Player& p : players) EXPECT_TRUE(EndedInOrder(p)) << p.name;
    const std::vector<std::uint8_t> file = ReadFileBytes("kalvo2.dat");
    ASSERT_EQ(file.size(), 250u);
    const std::vector<Row> expected = TenBest(all);
    EXPECT_EQ(RowsOf(TableOf(file)), expected)
        << Describe(RowsOf(TableOf(file))) << "\nexpected " << Describe(expected);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  }
}

// Some copies are killed at random moments around the end. Whatever was cut off, the
// file is whole and holds the ten best of the start, the saves that completed and
// whichever killed copies got their save done first; fresh files of killed saves are
// gone once a later copy has saved.
TEST_F(SharedFile, CopiesKilledAtRandomMomentsLeaveTheFileWholeWithEveryCompletedSave) {
  std::mt19937 random(77);
  int killed = 0, completed = 0, cutOff = 0;
  std::vector<std::string> leftBefore;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    WriteFileBytes("kalvo2.dat", BytesOf(StartingTable()));
    std::vector<Player> players = StartTen(round, random);
    std::vector<Row> done = RowsOf(StartingTable()), cut;
    for (Player& p : players) ASSERT_TRUE(AwaitRanked(p)) << p.name;
    for (Player& p : players) Release(p, static_cast<long>(random() % 100000));
    std::vector<std::pair<long, Player*>> kills;
    for (Player& p : players)
      if (random() % 2) kills.push_back({static_cast<long>(random() % 120000), &p});
    std::sort(kills.begin(), kills.end());
    const auto start = std::chrono::steady_clock::now();
    for (auto& [at, p] : kills) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(at));
      ::kill(p->pid, SIGKILL);
    }
    for (Player& p : players) {
      Reap(p);
      const Row row{p.name, p.percent, p.seconds};
      if (EndedInOrder(p)) {
        done.push_back(row);
        ++completed;
      } else {
        ASSERT_TRUE(WIFSIGNALED(p.status) && WTERMSIG(p.status) == SIGKILL) << p.name;
        cut.push_back(row);
        ++killed;
      }
    }
    const std::vector<std::uint8_t> file = ReadFileBytes("kalvo2.dat");
    ASSERT_EQ(file.size(), 250u);
    const std::vector<Row> rows = RowsOf(TableOf(file));
    std::vector<Row> known = done;
    for (const Row& r : cut)
      if (std::find(rows.begin(), rows.end(), r) != rows.end()) known.push_back(r);
    EXPECT_EQ(rows, TenBest(known)) << Describe(rows) << "\nexpected " << Describe(TenBest(known))
                                    << "\nsaved " << Describe(done) << "\nkilled " << Describe(cut);
    const std::vector<std::string> left = Leftovers();
    cutOff += !left.empty();
    // This round's completed saves removed what killed saves of the last round left.
    if (done.size() > static_cast<std::size_t>(kPlaces)) {
      for (const std::string& name : leftBefore)
        EXPECT_EQ(std::find(left.begin(), left.end(), name), left.end()) << name;
    }
    leftBefore = left;
  }
  std::printf("      %d copies killed, %d saved in order, %d rounds left a cut-off fresh file\n",
              killed, completed, cutOff);
  EXPECT_GT(killed, 0);
  EXPECT_GT(completed, 0);
}

// The next run removes fresh files that no running copy writes, and only those.
TEST_F(SharedFile, LeftoversOfKilledSavesGoWithTheNextRunARunningCopysStay) {
  WriteFileBytes("kalvo2.dat", BytesOf(StartingTable()));
  const std::string mark = MachineMark();
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  Player running = Start("-", 0, 0);  // a copy that stays on its title screen meanwhile
  ASSERT_TRUE(AwaitRanked(running));
  auto name = [&](long pid, const std::string& machine) {
    return ".kalvo2.dat." + std::to_string(pid) + "." + machine + ".a1B2c3";
  };
  const std::string deadWriter = name(gone, mark), runningWriter = name(running.pid, mark),
                    otherMachineNew = name(12345, "0badc0de"),
                    otherMachineOld = name(12346, "0badc0de"), oldStyleNew = ".kalvo2.dat.Zx81Qa",
                    oldStyleOld = ".kalvo2.dat.Qa81Zx", notOurs = ".kalvo2.dat.keep";
  for (const std::string& n : {deadWriter, runningWriter, otherMachineNew, otherMachineOld,
                               oldStyleNew, oldStyleOld, notOurs})
    WriteFileBytes(n, {1, 2, 3});
  // Two minutes old: age counts where the writer cannot be asked, never for a running
  // copy of this machine.
  const timespec old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  for (const std::string& n : {runningWriter, otherMachineOld, oldStyleOld})
    ASSERT_EQ(::utimensat(AT_FDCWD, n.c_str(), old, 0), 0);

  Player next = Start("-", 0, 0);
  ASSERT_TRUE(AwaitRanked(next));
  Release(next, 0);
  Reap(next);
  EXPECT_TRUE(EndedInOrder(next));
  std::vector<std::string> expected = {runningWriter, otherMachineNew, oldStyleNew, notOurs};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Leftovers(), expected);
  EXPECT_EQ(ReadFileBytes(runningWriter), (std::vector<std::uint8_t>{1, 2, 3}));
  Release(running, 0);
  Reap(running);
  EXPECT_TRUE(EndedInOrder(running));
}

// A folder of mode 1777 where the table belongs to another user (mode 666): the rename
// is refused, so the save goes into the file itself, under the lock.
TEST_F(SharedFile, InAStickyFolderAnotherUsersWritableFileIsSavedInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a player as another user";
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "no user nobody to run a player as";
  ASSERT_EQ(::chmod(".", 01777), 0);
  ASSERT_EQ(::chmod("MYFONT.DAT", 0666), 0);  // the font is opened for reading and writing
  WriteFileBytes("kalvo2.dat", BytesOf(StartingTable()));
  ASSERT_EQ(::chmod("kalvo2.dat", 0666), 0);
  struct stat before;
  ASSERT_EQ(::stat("kalvo2.dat", &before), 0);

  Player p = Start("Nobody", 0, 1000, nobody->pw_uid, nobody->pw_gid);
  ASSERT_TRUE(AwaitRanked(p));
  Release(p, 0);
  Reap(p);
  EXPECT_TRUE(EndedInOrder(p)) << "status " << p.status;
  struct stat after;
  ASSERT_EQ(::stat("kalvo2.dat", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written in place";
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  std::vector<Row> all = RowsOf(StartingTable());
  all.push_back({"Nobody", p.percent, p.seconds});
  EXPECT_EQ(RowsOf(TableOf(ReadFileBytes("kalvo2.dat"))), TenBest(all));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

}  // namespace
