#include "gfx/atomicfile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gfx/device.h"
#include "gfx/platform_state.h"

namespace {

using platform_internal::ErrorNumber;

constexpr std::int16_t kAccessDenied = 5;
constexpr std::int16_t kDiskFull = 101;
constexpr std::int16_t kReadFault = 30;
constexpr std::int16_t kWriteFault = 29;

bool HasWriteBits(mode_t mode) { return (mode & 0222) != 0; }

// Folder part of a path ("." for a bare name) and the name within it.
void SplitPath(const char* path, char (&folder)[PATH_MAX], const char*& base) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) {
    std::strcpy(folder, ".");
    base = path;
  } else if (slash == path) {
    std::strcpy(folder, "/");
    base = slash + 1;
  } else {
    const std::size_t n = static_cast<std::size_t>(slash - path);
    std::memcpy(folder, path, n);
    folder[n] = '\0';
    base = slash + 1;
  }
}

std::int16_t WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::int16_t error = ErrorNumber(errno);
      return error == kReadFault ? kWriteFault : error;
    }
    if (n == 0) return kDiskFull;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Where no new file can be made beside the old one (a folder without write bits), a
// writable file is still updated: over its old bytes, then cut to length, so that it
// never becomes shorter than the new contents.
std::int16_t OverwriteInPlace(const char* target, const void* bytes, std::size_t size) {
  const int fd = ::open(target, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return ErrorNumber(errno);
  std::int16_t error = WriteAll(fd, bytes, size);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) error = ErrorNumber(errno);
  if (error == 0 && ::fsync(fd) != 0) error = errno == ENOSPC ? kDiskFull : ErrorNumber(errno);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = ErrorNumber(errno);
  if (error == 0)
    if (Device* device = PlatformDevice()) device->FilesChanged();
  return error;
}

// The rename itself lives in the folder's entry; it is lasting once the folder is too.
void SyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Puts the fresh file in place of target without ever replacing an existing one.
// link() refuses an existing name atomically; where the file system has no hard links
// the check and the rename are done apart.
int PutInPlaceIfAbsent(const char* fresh, const char* target) {
  if (::link(fresh, target) == 0) {
    ::unlink(fresh);
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK && errno != EXDEV)
    return errno;
  struct stat st;
  if (::lstat(target, &st) == 0) return EEXIST;
  return ::rename(fresh, target) == 0 ? 0 : errno;
}

std::int16_t Replace(const char* name, const void* bytes, std::size_t size, bool onlyIfAbsent) {
  char target[PATH_MAX];
  struct stat st;
  const bool exists = ::lstat(name, &st) == 0;
  if (exists && onlyIfAbsent) return kAccessDenied;
  if (exists && S_ISLNK(st.st_mode)) {
    if (!::realpath(name, target)) return ErrorNumber(errno);
    if (::stat(target, &st) != 0) return ErrorNumber(errno);
  } else {
    if (std::strlen(name) >= sizeof target) return 3;
    std::strcpy(target, name);
  }
  mode_t mode;
  if (exists) {
    // Rewriting in place would fail on these, so renaming must not get round them.
    if (!S_ISREG(st.st_mode) || !HasWriteBits(st.st_mode)) return kAccessDenied;
    if (::access(target, W_OK) != 0) return ErrorNumber(errno);
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  char folder[PATH_MAX];
  const char* base = nullptr;
  SplitPath(target, folder, base);
  struct stat folderStat;
  if (::stat(folder, &folderStat) != 0) return ErrorNumber(errno);
  if (!S_ISDIR(folderStat.st_mode)) return 3;
  if (!HasWriteBits(folderStat.st_mode))
    return exists && !onlyIfAbsent ? OverwriteInPlace(target, bytes, size) : kAccessDenied;

  char fresh[PATH_MAX];
  if (std::snprintf(fresh, sizeof fresh, "%s/.%s.XXXXXX", folder, base) >=
      static_cast<int>(sizeof fresh))
    return 3;
  const int fd = ::mkstemp(fresh);
  if (fd < 0) {
    if ((errno == EACCES || errno == EPERM) && exists && !onlyIfAbsent)
      return OverwriteInPlace(target, bytes, size);
    return ErrorNumber(errno);
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fchmod(fd, mode);

  std::int16_t error = WriteAll(fd, bytes, size);
  if (error == 0 && ::fsync(fd) != 0) error = errno == ENOSPC ? kDiskFull : ErrorNumber(errno);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = ErrorNumber(errno);
  if (error == 0) {
    const int failed = onlyIfAbsent ? PutInPlaceIfAbsent(fresh, target)
                                    : (::rename(fresh, target) == 0 ? 0 : errno);
    if (failed != 0) error = failed == EEXIST ? kAccessDenied : ErrorNumber(failed);
  }
  if (error != 0) {
    ::unlink(fresh);
    return error;
  }
  SyncFolder(folder);
  if (Device* device = PlatformDevice()) device->FilesChanged();
  return 0;
}

}  // namespace

std::int16_t ReplaceFileAtomically(const char* name, const void* bytes, std::size_t size) {
  return Replace(name, bytes, size, false);
}

std::int16_t CreateFileAtomically(const char* name, const void* bytes, std::size_t size) {
  return Replace(name, bytes, size, true);
}
