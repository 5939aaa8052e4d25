// Appending whole lines to a file shared by running copies: the header of an empty
// file, a torn last line, files that take no line, a write that fails half way, and
// many processes at once.
#include "files/appendfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/ioerror.h"
#include "support/files.h"

namespace {

using appendfile::AppendLine;
using appendfile::Missing;

std::string Contents(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void Put(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

constexpr const char* kHeader = "H;E\r\n";
constexpr const char* kLine = "x;y\r\n";

TEST(AppendLine, StartsTheLineOnALineOfItsOwn) {
  ScopedTempDir dir;
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "H;E\r\nx;y\r\n"},  // an empty file gets the header
      {"H;E\r\na;b\r\n", "H;E\r\na;b\r\nx;y\r\n"},
      {"H;E\r\na;b", "H;E\r\na;b\r\nx;y\r\n"},  // a torn line is ended, left as it is
      {"H;E\r\na;\"b", "H;E\r\na;\"b\r\nx;y\r\n"},
      {"H;E\na;b\n", "H;E\na;b\nx;y\r\n"},    // saved with LF by a spreadsheet
      {"H;E\ra;b\r", "H;E\ra;b\r\nx;y\r\n"},  // saved with CR
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Put("log.csv", c.before);
    EXPECT_EQ(AppendLine("log.csv", kLine, kHeader), 0);
    EXPECT_EQ(Contents("log.csv"), c.after);
  }
}

TEST(AppendLine, CreatesAMissingFileOnlyWhenAsked) {
  ScopedTempDir dir;
  EXPECT_EQ(AppendLine("log.csv", kLine, kHeader), ioerror::kFileNotFound);
  EXPECT_FALSE(appendfile::FileExists("log.csv"));
  EXPECT_EQ(AppendLine("log.csv", "", kHeader, Missing::Create), 0);
  EXPECT_EQ(Contents("log.csv"), kHeader);
  Put("log.csv", "H;E\r\na;b");
  EXPECT_EQ(AppendLine("log.csv", "", kHeader, Missing::Create), 0);  // leaves it as it is
  EXPECT_EQ(Contents("log.csv"), "H;E\r\na;b");
}

TEST(AppendLine, AFileThatTakesNoLineIsLeftUnchanged) {
  ScopedTempDir dir;
  Put("log.csv", "H;E\r\na;b\r\n");
  ASSERT_EQ(::chmod("log.csv", 0444), 0);
  EXPECT_EQ(AppendLine("log.csv", kLine, kHeader), ioerror::kAccessDenied);  // also for root
  EXPECT_EQ(Contents("log.csv"), "H;E\r\na;b\r\n");

  ASSERT_EQ(::mkdir("folder.csv", 0755), 0);
  EXPECT_EQ(AppendLine("folder.csv", kLine, kHeader), ioerror::kIsAFolder);

  ASSERT_EQ(::mkdir("shut", 0555), 0);
  EXPECT_EQ(AppendLine("shut/log.csv", "", kHeader, Missing::Create), ioerror::kAccessDenied);
  EXPECT_FALSE(appendfile::FileExists("shut/log.csv"));
  EXPECT_EQ(AppendLine("nowhere/log.csv", "", kHeader, Missing::Create), ioerror::kFileNotFound);
}

// A disk that fills half way through the line: the part written comes off again.
TEST(AppendLine, AWriteThatFailsHalfWayLeavesNoHalfLine) {
  ScopedTempDir dir;
  const std::string before = "H;E\r\na;b\r\n";
  Put("log.csv", before);
  const std::string longLine = std::string(200, 'z') + "\r\n";
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {before.size() + 50, before.size() + 50};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(AppendLine("log.csv", longLine, kHeader));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), ioerror::kDiskFull);
  EXPECT_EQ(Contents("log.csv"), before);
}

// Thirty copies ending at once leave thirty whole lines, and only the first of them
// ends the torn line it found.
TEST(AppendLine, ThirtyProcessesAtOnceLeaveThirtyWholeLines) {
  ScopedTempDir dir;
  Put("log.csv", "H;E\r\ntorn");
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 30; ++i) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(go[1]);
      char byte;
      while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
      }
      // Long lines, so that interleaved writes would show.
      const std::string line =
          "copy " + std::to_string(i) + ";" + std::string(3000, 'a' + i % 26) + "\r\n";
      ::_exit(AppendLine("log.csv", line, kHeader));
    }
    children.push_back(child);
  }
  ::close(go[0]);
  ::close(go[1]);  // all start together
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string contents = Contents("log.csv");
  ASSERT_EQ(contents.rfind("H;E\r\ntorn\r\n", 0), 0u);
  std::set<int> copies;
  std::size_t at = std::string("H;E\r\ntorn\r\n").size();
  while (at < contents.size()) {
    const std::size_t end = contents.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = contents.substr(at, end - at);
    const int i = std::stoi(line.substr(5));
    EXPECT_EQ(line, "copy " + std::to_string(i) + ";" + std::string(3000, 'a' + i % 26));
    copies.insert(i);
    at = end + 2;
  }
  EXPECT_EQ(copies.size(), 30u);
}

// A spreadsheet that saves the file puts a new one in its place; a copy that waited
// for the lock meanwhile writes into the new file, not the old one.
TEST(AppendLine, WritesIntoTheFileThatReplacedTheOneItWaitedFor) {
  ScopedTempDir dir;
  Put("log.csv", "H;E\r\nold\r\n");
  int locked[2], release[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open("log.csv", O_RDWR);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd, F_SETLKW, &lock);
    (void)!::write(locked[1], "L", 1);
    char byte;
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);  // the lock goes with the process
  }
  char byte;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);
  const int oldFile = ::open("log.csv", O_RDONLY);
  const pid_t writer = ::fork();
  if (writer == 0) ::_exit(AppendLine("log.csv", kLine, kHeader));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let it wait for the lock
  Put("new.csv", "H;E\r\nsaved\r\n");
  ASSERT_EQ(::rename("new.csv", "log.csv"), 0);
  ASSERT_EQ(::write(release[1], "R", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::waitpid(holder, &status, 0);
  EXPECT_EQ(Contents("log.csv"), "H;E\r\nsaved\r\nx;y\r\n");
  char old[64] = {};
  EXPECT_EQ(::read(oldFile, old, sizeof old), 10);  // "H;E\r\nold\r\n", nothing added
  ::close(oldFile);
}

TEST(ReadWholeFile, ReadsAllBytesOrTellsWhy) {
  ScopedTempDir dir;
  std::string big(300000, 'q');
  big += "end";
  Put("log.csv", big);
  std::string contents;
  EXPECT_EQ(appendfile::ReadWholeFile("log.csv", contents), 0);
  EXPECT_EQ(contents, big);
  EXPECT_EQ(appendfile::ReadWholeFile("missing.csv", contents), ioerror::kFileNotFound);
}

}  // namespace
