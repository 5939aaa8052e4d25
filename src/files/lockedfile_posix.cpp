// Locked files on POSIX systems: fcntl record locks over the whole file, which network
// file systems pass on and which go with the process however it ends. They belong to
// the process, and closing any descriptor of the file lets them all go, so a locked
// file is only ever read and written through the descriptor the lock was taken on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/ioerror.h"
#include "files/lockedfile.h"

namespace {

using ioerror::FromHost;
using ioerror::FromHostWrite;

int Fd(const FileLock& lock) { return static_cast<int>(lock.handle); }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Waits for the lock; a file system without locks still lets a single copy go on.
int LockWholeFile(int fd, LockMode mode) {
  struct flock request = {};
  request.l_type = mode == LockMode::Exclusive ? F_WRLCK : F_RDLCK;
  request.l_whence = SEEK_SET;  // from byte 0 to wherever the file ends
  int result;
  do result = ::fcntl(fd, F_SETLKW, &request);
  while (result != 0 && errno == EINTR);
  if (result != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  return 0;
}

}  // namespace

std::int16_t OpenLocked(FileLock& lock, const char* name, LockMode mode, MissingFile missing) {
  lock.handle = -1;
  const int flags = (mode == LockMode::Exclusive ? O_RDWR : O_RDONLY) |
                    (missing == MissingFile::Create ? O_CREAT : 0) | O_CLOEXEC;
  for (;;) {
    const int fd = ::open(name, flags, 0666);
    if (fd < 0) return FromHost(errno);
    struct stat held, named;
    int error = LockWholeFile(fd, mode);
    if (error == 0 && ::fstat(fd, &held) != 0) error = errno;
    if (error != 0) {
      ::close(fd);
      return FromHost(error);
    }
    // The name may stand for a newer file by now: the one held was replaced while this
    // copy waited for it.
    if (::stat(name, &named) == 0 && SameFile(held, named)) {
      lock.handle = fd;
      return 0;
    }
    ::close(fd);
  }
}

std::int16_t CloseLocked(FileLock& lock) {
  if (lock.handle == -1) return 0;
  const int result = ::close(Fd(lock));  // the lock goes with the descriptor
  lock.handle = -1;
  return result != 0 && errno != EINTR ? FromHost(errno) : 0;
}

std::int16_t LockedFileSize(const FileLock& lock, std::uint64_t& size) {
  struct stat st;
  if (::fstat(Fd(lock), &st) != 0) return FromHost(errno);
  size = static_cast<std::uint64_t>(st.st_size);
  return 0;
}

std::int16_t HostReadLocked(const FileLock& lock, std::uint64_t offset, void* bytes,
                            std::size_t size, std::size_t& n) {
  ssize_t result;
  do result = ::pread(Fd(lock), bytes, size, static_cast<off_t>(offset));
  while (result < 0 && errno == EINTR);
  if (result < 0) return FromHost(errno);
  n = static_cast<std::size_t>(result);
  return 0;
}

std::int16_t HostWriteLocked(const FileLock& lock, std::uint64_t offset, const void* bytes,
                             std::size_t size, std::size_t& n) {
  ssize_t result;
  do result = ::pwrite(Fd(lock), bytes, size, static_cast<off_t>(offset));
  while (result < 0 && errno == EINTR);
  if (result < 0) return FromHostWrite(errno);
  n = static_cast<std::size_t>(result);
  return 0;
}

std::int16_t CutLockedFile(const FileLock& lock, std::uint64_t size) {
  return ::ftruncate(Fd(lock), static_cast<off_t>(size)) == 0 ? 0 : FromHostWrite(errno);
}

// A file that takes no syncing (EINVAL: a pipe's, a special file system's) has its
// bytes where they can go.
std::int16_t FlushLockedFile(const FileLock& lock) {
  return ::fsync(Fd(lock)) == 0 || errno == EINVAL ? 0 : FromHostWrite(errno);
}
