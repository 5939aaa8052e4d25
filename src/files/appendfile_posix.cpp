// Appending lines on POSIX systems: fcntl record locks over the whole file, which
// network file systems pass on and which go with the process however it ends. The
// lock is taken on a descriptor of its own and closing that descriptor lets it go.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/appendfile.h"

namespace appendfile {
namespace {

bool HasWriteBits(mode_t mode) { return (mode & 0222) != 0; }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Folder part of a path, "." for a bare name.
std::string FolderOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) return ".";
  if (slash == path) return "/";
  return std::string(path, static_cast<std::size_t>(slash - path));
}

// Waits for the lock; a file system without locks still lets a single copy write.
int Lock(int fd, short type) {
  struct flock request = {};
  request.l_type = type;
  request.l_whence = SEEK_SET;  // from byte 0 to wherever the file ends
  int result;
  do result = ::fcntl(fd, F_SETLKW, &request);
  while (result != 0 && errno == EINTR);
  if (result != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  return 0;
}

// Opens the file and locks it. The lock must be on the file the name stands for once
// it is held: a spreadsheet that saved the file meanwhile put a new one in its place.
int OpenLocked(const char* path, int flags, short type, int& fdOut, struct stat& held) {
  for (;;) {
    const int fd = ::open(path, flags | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = Lock(fd, type);
    if (error == 0 && ::fstat(fd, &held) != 0) error = errno;
    if (error != 0) {
      ::close(fd);
      return error;
    }
    struct stat named;
    if (::stat(path, &named) == 0 && SameFile(held, named)) {
      fdOut = fd;
      return 0;
    }
    ::close(fd);
    if ((flags & O_CREAT) == 0 && ::access(path, F_OK) != 0) return ENOENT;
  }
}

int WriteAll(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int AppendLine(const char* path, std::string_view line, std::string_view firstLines,
               Missing missing) {
  struct stat st;
  if (::stat(path, &st) == 0) {
    if (!S_ISREG(st.st_mode)) return EISDIR;
    if (!HasWriteBits(st.st_mode)) return EACCES;
  } else {
    if (errno != ENOENT || missing == Missing::Fail) return errno;
    struct stat folder;
    if (::stat(FolderOf(path).c_str(), &folder) != 0) return errno;
    if (!HasWriteBits(folder.st_mode)) return EACCES;
  }

  const int flags = O_RDWR | O_APPEND | (missing == Missing::Create ? O_CREAT : 0);
  int fd = -1;
  struct stat held;
  if (const int error = OpenLocked(path, flags, F_WRLCK, fd, held)) return error;

  // One buffer, one write: [header of an empty file] [line end of a torn line] line.
  std::string bytes;
  const off_t oldSize = held.st_size;
  const auto readLast = [&](char& last) {
    ssize_t n;
    do n = ::pread(fd, &last, 1, oldSize - 1);
    while (n < 0 && errno == EINTR);
    return n < 0 ? errno : 0;
  };
  if (const int error = detail::AppendedBytes(static_cast<std::uint64_t>(oldSize), line, firstLines,
                                              readLast, bytes)) {
    ::close(fd);
    return error;
  }

  int error = WriteAll(fd, bytes.data(), bytes.size());
  if (error == 0 && !bytes.empty() && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  // What was written of a failed line comes off again, while the lock still keeps the
  // other copies out.
  if (error != 0) {
    const int cut = ::ftruncate(fd, oldSize);
    (void)cut;  // nothing more can be done about a file that takes no change
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

int ReadWholeFile(const char* path, std::string& contents) {
  contents.clear();
  int fd = -1;
  struct stat held;
  if (const int error = OpenLocked(path, O_RDONLY, F_RDLCK, fd, held)) return error;
  if (!S_ISREG(held.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  contents.reserve(static_cast<std::size_t>(held.st_size));
  char buffer[1 << 16];
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return error;
}

bool FileExists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace appendfile
