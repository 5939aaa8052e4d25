// Files on POSIX hosts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/files.h"
#include "files/ioerror.h"

namespace {

// Keeps a POSIX descriptor in the file variable's fd, where -1 means not open. Reset and Rewrite
// set it and report failure through the pending I/O error; the other calls return the error number
// instead. BlockRead and BlockWrite repeat HostRead and HostWrite until the count is met or n is
// 0.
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

void Reset(FileVar& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  if (ExistsReadOnly(file.name)) return Fail(kAccessDenied);
  const int fd = ::open(file.name, O_RDWR | O_CLOEXEC);
  if (fd < 0) return Fail(FromHost(errno));
  struct stat st;
  // Opening also succeeds on a device or a pipe, so the type is checked on the descriptor itself.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(kAccessDenied);
  }
  file.fd = fd;
}

void Rewrite(FileVar& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  // This must come before the open: O_TRUNC would empty the file at once, and root passes the
  // permission check.
  if (ExistsReadOnly(file.name)) return Fail(kAccessDenied);
  const int fd = ::open(file.name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(FromHost(errno));
  file.fd = fd;
}

std::int16_t HostRead(FileVar& file, void* bytes, std::size_t count, std::size_t& n) {
  ssize_t result;
  do result = ::read(file.fd, bytes, count);
  while (result < 0 && errno == EINTR);
  if (result < 0) return FromHost(errno);
  n = static_cast<std::size_t>(result);
  return 0;
}

std::int16_t HostWrite(FileVar& file, const void* bytes, std::size_t count, std::size_t& n) {
  ssize_t result;
  do result = ::write(file.fd, bytes, count);
  while (result < 0 && errno == EINTR);
  if (result < 0) return ioerror::FromHostWrite(errno);
  n = static_cast<std::size_t>(result);
  return 0;
}

std::int16_t HostClose(FileVar& file) {
  const int result = ::close(file.fd);
  // Cleared even when close fails, so a second Close reports kNotOpen.
  file.fd = -1;
  return result != 0 && errno != EINTR ? FromHost(errno) : 0;
}

std::int16_t SetFAttr(const char* name, std::uint16_t attr) {
  struct stat st;
  if (::stat(name, &st) != 0) return FromHost(errno);
  // Only the read-only bit (0x01) has a meaning here.
  const mode_t mode = (attr & 0x01) ? (st.st_mode & ~0222) : (st.st_mode | S_IWUSR);
  // The mask drops the file type bits of st_mode: attr 0x20 on a 0444 file gives 0100644, passed
  // as 0644.
  if (::chmod(name, mode & 07777) != 0) return FromHost(errno);
  return 0;
}
