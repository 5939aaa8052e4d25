// File locks on POSIX systems: fcntl record locks over the whole file. They belong to
// the process, and closing any descriptor of the file lets them all go, so a locked
// file is only ever read and written through the descriptor the lock was taken on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/filelock.h"
#include "files/ioerror.h"
#include "files/storage.h"

namespace {

using ioerror::FromHost;
using ioerror::kDiskFull;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int Fd(const FileLock& lock) { return static_cast<int>(lock.handle); }

std::int16_t LockOpenFile(const char* name, LockMode mode, int& fdOut) {
  const bool exclusive = mode == LockMode::Exclusive;
  for (;;) {
    const int fd = ::open(name, (exclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return FromHost(errno);
    struct flock request = {};
    request.l_type = exclusive ? F_WRLCK : F_RDLCK;
    request.l_whence = SEEK_SET;  // from byte 0 to wherever the file ends
    int result;
    do result = ::fcntl(fd, F_SETLKW, &request);
    while (result != 0 && errno == EINTR);
    // A file system without locks still lets a single copy play.
    if (result != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS) {
      const int error = errno;
      ::close(fd);
      return FromHost(error);
    }
    // The name may stand for a newer file by now: the one held was replaced while this
    // copy waited for it.
    struct stat held, named;
    if (::fstat(fd, &held) != 0) {
      const int error = errno;
      ::close(fd);
      return FromHost(error);
    }
    if (::stat(name, &named) == 0 && SameFile(held, named)) {
      fdOut = fd;
      return 0;
    }
    ::close(fd);
  }
}

}  // namespace

std::int16_t LockFile(FileLock& lock, const char* name, LockMode mode) {
  lock.handle = -1;
  Storage& storage = CurrentStorage();
  storage.LockFiles(mode == LockMode::Exclusive);
  int fd = -1;
  const std::int16_t error = LockOpenFile(name, mode, fd);
  if (error != 0) {
    storage.UnlockFiles();
    return error;
  }
  lock.handle = fd;
  return 0;
}

long ReadLockedFile(const FileLock& lock, void* bytes, std::size_t size) {
  auto* p = static_cast<std::uint8_t*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(Fd(lock), p + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

std::int16_t OverwriteLockedFile(const FileLock& lock, const void* bytes, std::size_t size) {
  const int fd = Fd(lock);
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, p + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FromHost(errno);
    if (n == 0) return kDiskFull;
    done += static_cast<std::size_t>(n);
  }
  // Cut only after the whole table stands: the file is never shorter than one.
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return FromHost(errno);
  if (::fsync(fd) != 0) return errno == ENOSPC ? kDiskFull : FromHost(errno);
  return 0;
}

void UnlockFile(FileLock& lock) {
  if (lock.handle < 0) return;
  ::close(Fd(lock));  // the lock goes with the descriptor
  lock.handle = -1;
  CurrentStorage().UnlockFiles();
}
