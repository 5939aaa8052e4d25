// Files in the current directory and the pending I/O error. A failed operation sets
// the error number and a successful one leaves it alone; reading it clears it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gfx/platform.h"
#include "gfx/platform_state.h"

namespace {

void Fail(std::int16_t error) { SetIoStatus(error); }

// A file without any write bit is read-only for every user, root included, so the
// program behaves the same whoever runs it.
bool ExistsReadOnly(const char* name) {
  struct stat st;
  return ::stat(name, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

namespace platform_internal {
std::int16_t ErrorNumber(int err) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    case EIO:
      return 30;  // read fault; a write reports it as 29, write fault
    default:
      return static_cast<std::int16_t>(err > 0 && err < 100 ? err : 5);
  }
}
}  // namespace platform_internal

using platform_internal::ErrorNumber;

void Reset(FileVar& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  if (ExistsReadOnly(file.name)) return Fail(5);
  const int fd = ::open(file.name, O_RDWR | O_CLOEXEC);
  if (fd < 0) return Fail(ErrorNumber(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(5);
  }
  file.fd = fd;
}

void Rewrite(FileVar& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  if (ExistsReadOnly(file.name)) return Fail(5);
  const int fd = ::open(file.name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(ErrorNumber(errno));
  file.fd = fd;
}

void BlockRead(FileVar& file, void* buffer, std::uint16_t count) {
  if (file.fd < 0) return Fail(103);
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(file.fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(ErrorNumber(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done < count) Fail(100);
}

void BlockWrite(FileVar& file, const void* buffer, std::uint16_t count) {
  if (file.fd < 0) return Fail(103);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(file.fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::int16_t error = ErrorNumber(errno);
      return Fail(error == 30 ? 29 : error);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done < count) Fail(101);
}

void Close(FileVar& file) {
  if (file.fd < 0) return Fail(103);
  const int result = ::close(file.fd);
  file.fd = -1;
  if (result != 0 && errno != EINTR) Fail(ErrorNumber(errno));
}

std::int16_t SetFAttr(const char* name, std::uint16_t attr) {
  struct stat st;
  if (::stat(name, &st) != 0) return ErrorNumber(errno);
  // Only the read-only bit (0x01) has a meaning here.
  const mode_t mode = (attr & 0x01) ? (st.st_mode & ~0222) : (st.st_mode | S_IWUSR);
  if (::chmod(name, mode & 07777) != 0) return ErrorNumber(errno);
  return 0;
}
