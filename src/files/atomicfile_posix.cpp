// Replacing a small file on POSIX systems: the bytes go to a fresh hidden file in the
// same folder, reach the disk, and rename() puts the fresh file in place of the old
// one; the folder is synced after, so that the rename lasts too.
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
#include <cstdlib>
#include <cstring>

#include "files/atomicfile.h"
#include "files/ioerror.h"
#include "files/nametext.h"
#include "files/storage.h"

namespace {

using ioerror::FromHost;
using ioerror::kAccessDenied;
using ioerror::kDiskFull;
using ioerror::kPathNotFound;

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
    if (n < 0) return ioerror::FromHostWrite(errno);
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
    if (error == 0) CurrentStorage().FilesChanged();
    return error;
  }
  const int fd = ::open(target, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return FromHost(errno);
  std::int16_t error = WriteAll(fd, bytes, size);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) error = FromHost(errno);
  if (error == 0 && ::fsync(fd) != 0) error = errno == ENOSPC ? kDiskFull : FromHost(errno);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = FromHost(errno);
  if (error == 0) CurrentStorage().FilesChanged();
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
  JoinName(mark, {HexText(hash & 0xFFFFFFFFul, 8).View()});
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
  if (!JoinName(path, {folder, "/", entry})) return false;
  struct stat st;
  if (::lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (ownMachine)
    return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
  return ::time(nullptr) - st.st_mtime > kStaleSeconds;
}

// The file a replace writes: the named one, or the one its symbolic link points to,
// and the permission bits the new file takes.
struct Target {
  char path[PATH_MAX];
  bool exists = false;
  mode_t mode = 0;
};

std::int16_t FindTarget(const char* name, bool onlyIfAbsent, Target& target) {
  struct stat st;
  target.exists = ::lstat(name, &st) == 0;
  if (target.exists && onlyIfAbsent) return kAccessDenied;
  if (target.exists && S_ISLNK(st.st_mode)) {
    if (!::realpath(name, target.path)) return FromHost(errno);
    if (::stat(target.path, &st) != 0) return FromHost(errno);
  } else {
    if (std::strlen(name) >= sizeof target.path) return kPathNotFound;
    std::strcpy(target.path, name);
  }
  if (!target.exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    target.mode = 0666 & ~mask;
    return 0;
  }
  // Rewriting in place would fail on these, so renaming must not get round them.
  if (!S_ISREG(st.st_mode) || !HasWriteBits(st.st_mode)) return kAccessDenied;
  if (::access(target.path, W_OK) != 0) return FromHost(errno);
  target.mode = st.st_mode & 07777;
  return 0;
}

// Whether the folder takes a new file; gives 0 or the error number of a folder that
// is not there.
std::int16_t CheckFolder(const char* folder, bool& takesNewFiles) {
  struct stat st;
  if (::stat(folder, &st) != 0) return FromHost(errno);
  if (!S_ISDIR(st.st_mode)) return kPathNotFound;
  takesNewFiles = HasWriteBits(st.st_mode);
  return 0;
}

// What WriteFresh gives when the folder refuses to make the fresh file.
constexpr std::int16_t kFolderRefused = -1;

// Writes the bytes to a fresh file of the folder, named after the target's base name,
// and brings them to the disk. Gives 0 with the fresh file's name, kFolderRefused, or
// an error number after removing what it wrote.
std::int16_t WriteFresh(const char* folder, const char* base, mode_t mode, const void* bytes,
                        std::size_t size, char (&fresh)[PATH_MAX]) {
  if (!JoinName(fresh, {folder, "/.", base, ".", DecimalText(::getpid()).View(), ".", MachineMark(),
                        ".XXXXXX"}))
    return kPathNotFound;
  const int fd = ::mkstemp(fresh);
  if (fd < 0) return errno == EACCES || errno == EPERM ? kFolderRefused : FromHost(errno);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fchmod(fd, mode);
  std::int16_t error = WriteAll(fd, bytes, size);
  if (error == 0 && ::fsync(fd) != 0) error = errno == ENOSPC ? kDiskFull : FromHost(errno);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = FromHost(errno);
  if (error != 0) ::unlink(fresh);
  return error;
}

// Renames the fresh file over the target, or, for a target that must not exist yet,
// puts it there only while there is none. Gives 0 or the errno of the refusal.
int PutInPlace(const char* fresh, const char* target, bool onlyIfAbsent) {
  if (onlyIfAbsent) return PutInPlaceIfAbsent(fresh, target);
  return ::rename(fresh, target) == 0 ? 0 : errno;
}

}  // namespace

std::int16_t HostReplace(const char* name, const void* bytes, std::size_t size, bool onlyIfAbsent,
                         FileLock* lock) {
  Target target;
  if (const std::int16_t error = FindTarget(name, onlyIfAbsent, target); error != 0) return error;
  char folder[PATH_MAX];
  const char* base = nullptr;
  SplitPath(target.path, folder, base);
  bool takesNewFiles = false;
  if (const std::int16_t error = CheckFolder(folder, takesNewFiles); error != 0) return error;
  const bool mayOverwrite = target.exists && !onlyIfAbsent;

  char fresh[PATH_MAX];
  const std::int16_t error =
      takesNewFiles ? WriteFresh(folder, base, target.mode, bytes, size, fresh) : kFolderRefused;
  if (error == kFolderRefused)
    return mayOverwrite ? OverwriteInPlace(target.path, bytes, size, lock) : kAccessDenied;
  if (error != 0) return error;
  if (const int failed = PutInPlace(fresh, target.path, onlyIfAbsent); failed != 0) {
    ::unlink(fresh);
    // A sticky folder lets no one but the owner replace a file: the file itself may
    // still be writable.
    if ((failed == EPERM || failed == EACCES) && mayOverwrite)
      return OverwriteInPlace(target.path, bytes, size, lock);
    return failed == EEXIST ? kAccessDenied : FromHost(failed);
  }
  SyncFolder(folder);
  CurrentStorage().FilesChanged();
  return 0;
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
  if (!JoinName(prefix, {".", base, "."})) return;
  const std::size_t prefixLength = std::strlen(prefix);
  DIR* dir = ::opendir(folder);
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    if (std::strncmp(e->d_name, prefix, prefixLength) != 0) continue;
    if (!IsStale(folder, e->d_name, e->d_name + prefixLength)) continue;
    char path[PATH_MAX];
    if (JoinName(path, {folder, "/", e->d_name}))
      ::unlink(path);  // another user's, in a sticky folder, stays: nothing to be done
  }
  ::closedir(dir);
}
