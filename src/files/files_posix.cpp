// Files on POSIX hosts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/files.h"
#include "files/ioerror.h"

namespace {

void Fail(std::int16_t error) { SetIoStatus(error); }

// A file without any write bit is read-only for every user, root included, so the
// program behaves the same whoever runs it.
bool ExistsReadOnly(const char* name) {
  struct stat st;
  return ::stat(name, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

using ioerror::FromHost;
using ioerror::kAccessDenied;
using ioerror::kDiskFull;
using ioerror::kNotOpen;
using ioerror::kReadFault;
using ioerror::kReadPastEnd;
using ioerror::kWriteFault;

void Reset(FileVar& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  if (ExistsReadOnly(file.name)) return Fail(kAccessDenied);
  const int fd = ::open(file.name, O_RDWR | O_CLOEXEC);
  if (fd < 0) return Fail(FromHost(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(kAccessDenied);
  }
  file.fd = fd;
}

void Rewrite(FileVar& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  if (ExistsReadOnly(file.name)) return Fail(kAccessDenied);
  const int fd = ::open(file.name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(FromHost(errno));
  file.fd = fd;
}

void BlockRead(FileVar& file, void* buffer, std::uint16_t count) {
  if (file.fd < 0) return Fail(kNotOpen);
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(file.fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(FromHost(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done < count) Fail(kReadPastEnd);
}

void BlockWrite(FileVar& file, const void* buffer, std::uint16_t count) {
  if (file.fd < 0) return Fail(kNotOpen);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(file.fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::int16_t error = FromHost(errno);
      return Fail(error == kReadFault ? kWriteFault : error);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done < count) Fail(kDiskFull);
}

void Close(FileVar& file) {
  if (file.fd < 0) return Fail(kNotOpen);
  const int result = ::close(file.fd);
  file.fd = -1;
  if (result != 0 && errno != EINTR) Fail(FromHost(errno));
}

std::int16_t SetFAttr(const char* name, std::uint16_t attr) {
  struct stat st;
  if (::stat(name, &st) != 0) return FromHost(errno);
  // Only the read-only bit (0x01) has a meaning here.
  const mode_t mode = (attr & 0x01) ? (st.st_mode & ~0222) : (st.st_mode | S_IWUSR);
  if (::chmod(name, mode & 07777) != 0) return FromHost(errno);
  return 0;
}
