// Files with the pending I/O error, and the host's errors as the game's numbers.
#include "files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/ioerror.h"
#include "support/harness.h"

namespace {

class FilesTest : public GraphicsTest {};

struct FileCase {
  const char* what;
  std::vector<std::uint8_t> content;  // empty with exists=false: no file
  bool exists;
  mode_t mode;
  std::int16_t resetError;
  std::uint16_t readCount;
  std::int16_t readError;
};

TEST_F(FilesTest, FileOperationsSetThePendingError) {
  const FileCase cases[] = {
      {"missing", {}, false, 0644, 2, 4, 103},
      {"read-only", {1, 2, 3, 4}, true, 0444, 5, 4, 103},
      {"short", {1, 2, 3}, true, 0644, 0, 4, 100},
      {"whole", {1, 2, 3, 4, 5}, true, 0644, 0, 4, 0},
  };
  for (const FileCase& c : cases) {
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

}  // namespace
