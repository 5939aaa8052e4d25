// Files with the pending I/O error, the host's errors as the game's numbers, and the
// storage hook.
#include "files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/appendfile.h"
#include "files/atomicfile.h"
#include "files/filelock.h"
#include "files/ioerror.h"
#include "files/storage.h"
#include "support/harness.h"

namespace {

class FilesTest : public GraphicsTest {};

// One file state with the results expected of Reset and then of BlockRead on the same variable.
struct FileCase {
  const char* what;
  std::vector<std::uint8_t> content;  // empty with exists=false: no file
  bool exists;
  mode_t mode;
  std::int16_t resetError;
  std::uint16_t readCount;
  std::int16_t readError;
};

// Reset refuses a file without write permission with 5. After a failed Reset the variable isn't
// open, so the read gives 103. Asking 4 bytes of a 3-byte file gives 100, while a longer file
// gives 0.
TEST_F(FilesTest, FileOperationsSetThePendingError) {
  const FileCase cases[] = {
      {"missing", {}, false, 0644, 2, 4, 103},
      {"read-only", {1, 2, 3, 4}, true, 0444, 5, 4, 103},
      {"short", {1, 2, 3}, true, 0644, 0, 4, 100},
      {"whole", {1, 2, 3, 4, 5}, true, 0644, 0, 4, 0},
  };
  for (const FileCase& c : cases) {
    // A new directory for each row keeps one row's f.dat from being found by the next.
    ScopedTempDir dir;
    if (c.exists) {
      WriteFileBytes("f.dat", c.content);
      ::chmod("f.dat", c.mode);
    }
    FileVar f;
    Assign(f, "f.dat");
    Reset(f);
    EXPECT_EQ(IOResult(), c.resetError) << c.what;
    EXPECT_EQ(IOResult(), 0) << c.what << ": reading clears it";
    std::uint8_t buffer[8] = {};
    BlockRead(f, buffer, c.readCount);
    EXPECT_EQ(IOResult(), c.readError) << c.what;
  }
}

// The 103 from the first Close doesn't block the calls after it: the three bytes do reach the
// disk, and the number is still there when IOResult finally asks.
TEST_F(FilesTest, AFailureStaysPendingUntilReadAndSuccessLeavesIt) {
  ScopedTempDir dir;
  FileVar f;
  Assign(f, "new.dat");
  Close(f);  // not open: 103
  Rewrite(f);
  const std::uint8_t bytes[3] = {7, 8, 9};
  BlockWrite(f, bytes, 3);
  Close(f);
  EXPECT_EQ(IOResult(), 103);
  EXPECT_EQ(ReadFileBytes("new.dat"), (std::vector<std::uint8_t>{7, 8, 9}));
  FileVar d;
  Assign(d, ".");
  Reset(d);  // a directory is no file
  EXPECT_EQ(IOResult(), 5);
}

TEST(ErrorNumbers, SystemErrorsTakeTheNumbersTheGameKnows) {
  struct Case {
    int err;
    std::int16_t number;
  };
  for (const Case c : {Case{ENOENT, 2}, Case{ENOTDIR, 3}, Case{EMFILE, 4}, Case{EACCES, 5},
                       Case{EISDIR, 5}, Case{ENOSPC, 101}, Case{EIO, 30}})
    EXPECT_EQ(ioerror::FromHost(c.err), c.number) << c.err;
}

// Storage kept elsewhere hears of every file written and takes part in every lock,
// also where the operation fails; without one installed the disk's own does nothing.
class RecordingStorage final : public Storage {
 public:
  void FilesChanged() override { calls.push_back("changed"); }
  void LockFiles(bool exclusive) override { calls.push_back(exclusive ? "lock w" : "lock r"); }
  void UnlockFiles() override { calls.push_back("unlock"); }
  std::vector<std::string> calls;
};

TEST(StorageHook, HearsOfEveryWriteAndEveryLock) {
  ScopedTempDir dir;
  RecordingStorage storage;
  // The hook is a pointer to a local object, so it must be taken out again before the test ends.
  // The checks in between use EXPECT, which lets a failing test still get there.
  UseStorage(&storage);
  const std::uint8_t bytes[3] = {1, 2, 3};
  EXPECT_EQ(ReplaceFileAtomically("t.dat", bytes, 3), 0);
  EXPECT_EQ(CreateFileAtomically("t.dat", bytes, 3), ioerror::kAccessDenied);
  FileLock lock;
  EXPECT_EQ(LockFile(lock, "t.dat", LockMode::Exclusive), 0);
  EXPECT_EQ(ReplaceLockedFile(lock, "t.dat", bytes, 2), 0);
  UnlockFile(lock);
  EXPECT_EQ(LockFile(lock, "missing.dat", LockMode::Shared), ioerror::kFileNotFound);
  UnlockFile(lock);  // never taken: nothing to let go
  EXPECT_EQ(storage.calls, (std::vector<std::string>{"changed", "lock w", "changed", "unlock",
                                                     "lock r", "unlock"}));
  UseStorage(nullptr);
  EXPECT_EQ(ReplaceFileAtomically("t.dat", bytes, 3), 0);
  // Still the six calls from before: the write after removal is not reported to the old object.
  EXPECT_EQ(storage.calls.size(), 6u);
  EXPECT_EQ(ReadFileBytes("t.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
}

// A line is added under the storage's exclusive lock, taken before the file is looked
// at: the storage brings in meanwhile what another instance added (as the browser's
// read-back brings another tab's rows), and the line goes after it; only a line
// written is made lasting. A whole read takes the shared lock.
class BringingInStorage final : public Storage {
 public:
  void FilesChanged() override { calls.push_back("changed"); }
  void LockFiles(bool exclusive) override {
    calls.push_back(exclusive ? "lock w" : "lock r");
    if (exclusive && !broughtIn.empty()) {
      std::vector<std::uint8_t> bytes = ReadFileBytes("log.csv");
      bytes.insert(bytes.end(), broughtIn.begin(), broughtIn.end());
      WriteFileBytes("log.csv", bytes);
    }
  }
  void UnlockFiles() override { calls.push_back("unlock"); }
  std::vector<std::string> calls;
  std::string broughtIn;
};

TEST(StorageHook, TakesPartInEveryLineAddedAndEveryWholeRead) {
  ScopedTempDir dir;
  BringingInStorage storage;
  UseStorage(&storage);
  EXPECT_EQ(appendfile::AppendLine("log.csv", "", "H;E\r\n", appendfile::Missing::Create), 0);
  storage.broughtIn = "other;tab";  // torn, as a tab stopped in the middle would leave it
  EXPECT_EQ(appendfile::AppendLine("log.csv", "x;y\r\n", "H;E\r\n"), 0);
  storage.broughtIn.clear();
  std::string contents;
  EXPECT_EQ(appendfile::ReadWholeFile("log.csv", contents), 0);
  EXPECT_EQ(contents, "H;E\r\nother;tab\r\nx;y\r\n");
  ASSERT_EQ(::chmod("log.csv", 0444), 0);
  EXPECT_EQ(appendfile::AppendLine("log.csv", "z;w\r\n", "H;E\r\n"), ioerror::kAccessDenied);
  EXPECT_EQ(appendfile::ReadWholeFile("missing.csv", contents), ioerror::kFileNotFound);
  UseStorage(nullptr);
  EXPECT_EQ(storage.calls,
            (std::vector<std::string>{"lock w", "changed", "unlock", "lock w", "changed", "unlock",
                                      "lock r", "unlock", "lock w", "unlock", "lock r", "unlock"}));
}

}  // namespace
