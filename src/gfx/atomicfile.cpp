#include "gfx/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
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

// Where no new file can take the old one's place (a folder without write bits, a
// rename refused), a writable file is still updated: over its old bytes, then cut to
// length, so that it never becomes shorter than the new contents. A locked file is
// written through its lock, which another descriptor's close would let go.
std::int16_t OverwriteInPlace(const char* target, const void* bytes, std::size_t size,
                              const FileLock* lock) {
  if (lock) {
    const std::int16_t error = OverwriteLockedFile(*lock, bytes, size);
    if (error == 0)
      if (Device* device = PlatformDevice()) device->FilesChanged();
    return error;
  }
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

constexpr long kStaleSeconds = 60;

}  // namespace

// A short mark of this machine for the fresh files' names: process ids mean something
// only on the machine, and within its current boot, that gave them.
const char* MachineMark() {
  static char mark[16] = "";
  if (mark[0]) return mark;
  unsigned long hash = 5381;
  char id[64] = "";
  if (FILE* f = std::fopen("/proc/sys/kernel/random/boot_id", "r")) {
    if (!std::fgets(id, sizeof id, f)) id[0] = '\0';
    std::fclose(f);
  }
  if (!id[0] && ::gethostname(id, sizeof id - 1) != 0) id[0] = '\0';
  for (const char* c = id; *c && *c != '\n'; ++c) hash = hash * 33 + static_cast<unsigned char>(*c);
  std::snprintf(mark, sizeof mark, "%08lx", hash & 0xFFFFFFFFul);
  return mark;
}

namespace {

bool AllDigits(const char* s, std::size_t n) {
  if (n == 0) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Whether a hidden name after ".NAME." is a fresh file no running copy still writes:
// "PID.MACHINE.XXXXXX", or the plain "XXXXXX" of older versions, which tells no writer.
bool IsStale(const char* folder, const char* entry, const char* rest) {
  const std::size_t n = std::strlen(rest);
  constexpr std::size_t kRandom = 6;
  const char* firstDot = std::strchr(rest, '.');
  bool ownMachine = false;
  long pid = 0;
  if (!firstDot) {
    if (n != kRandom) return false;
  } else {
    const char* secondDot = std::strchr(firstDot + 1, '.');
    if (!secondDot || std::strlen(secondDot + 1) != kRandom ||
        !AllDigits(rest, static_cast<std::size_t>(firstDot - rest)))
      return false;
    pid = std::strtol(rest, nullptr, 10);
    const std::size_t markLength = static_cast<std::size_t>(secondDot - firstDot - 1);
    ownMachine = markLength == std::strlen(MachineMark()) &&
                 std::strncmp(firstDot + 1, MachineMark(), markLength) == 0;
  }
  char path[PATH_MAX];
  if (std::snprintf(path, sizeof path, "%s/%s", folder, entry) >= static_cast<int>(sizeof path))
    return false;
  struct stat st;
  if (::lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (ownMachine)
    return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
  return ::time(nullptr) - st.st_mtime > kStaleSeconds;
}

std::int16_t Replace(const char* name, const void* bytes, std::size_t size, bool onlyIfAbsent,
                     FileLock* lock = nullptr) {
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
  const bool mayOverwrite = exists && !onlyIfAbsent;
  if (!HasWriteBits(folderStat.st_mode))
    return mayOverwrite ? OverwriteInPlace(target, bytes, size, lock) : kAccessDenied;

  char fresh[PATH_MAX];
  if (std::snprintf(fresh, sizeof fresh, "%s/.%s.%ld.%s.XXXXXX", folder, base,
                    static_cast<long>(::getpid()), MachineMark()) >= static_cast<int>(sizeof fresh))
    return 3;
  const int fd = ::mkstemp(fresh);
  if (fd < 0) {
    if ((errno == EACCES || errno == EPERM) && mayOverwrite)
      return OverwriteInPlace(target, bytes, size, lock);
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
    // A sticky folder lets no one but the owner replace a file: the file itself may
    // still be writable.
    if ((failed == EPERM || failed == EACCES) && mayOverwrite) {
      ::unlink(fresh);
      return OverwriteInPlace(target, bytes, size, lock);
    }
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

std::int16_t ReplaceLockedFile(FileLock& lock, const char* name, const void* bytes,
                               std::size_t size) {
  return Replace(name, bytes, size, false, &lock);
}

void RemoveStaleTemporaries(const char* name) {
  char target[PATH_MAX];
  if (!::realpath(name, target)) {
    if (std::strlen(name) >= sizeof target) return;
    std::strcpy(target, name);
  }
  char folder[PATH_MAX];
  const char* base = nullptr;
  SplitPath(target, folder, base);
  char prefix[NAME_MAX + 3];
  if (std::snprintf(prefix, sizeof prefix, ".%s.", base) >= static_cast<int>(sizeof prefix)) return;
  const std::size_t prefixLength = std::strlen(prefix);
  DIR* dir = ::opendir(folder);
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    if (std::strncmp(e->d_name, prefix, prefixLength) != 0) continue;
    if (!IsStale(folder, e->d_name, e->d_name + prefixLength)) continue;
    char path[PATH_MAX];
    if (std::snprintf(path, sizeof path, "%s/%s", folder, e->d_name) <
        static_cast<int>(sizeof path))
      ::unlink(path);  // another user's, in a sticky folder, stays: nothing to be done
  }
  ::closedir(dir);
}
