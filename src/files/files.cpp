// The pending I/O error, file names and block reads and writes, the same on every
// host. A failed operation sets the error number and a successful one leaves it alone;
// reading it clears it.
#include "files/files.h"

#include <cstring>

#include "files/ioerror.h"

namespace {
std::int16_t ioStatus = 0;
}

std::int16_t IOResult() {
  const std::int16_t status = ioStatus;
  ioStatus = 0;
  return status;
}

std::int16_t PendingIoStatus() { return ioStatus; }
void SetIoStatus(std::int16_t error) { ioStatus = error; }

void Assign(FileVar& file, const char* name) {
  std::strncpy(file.name, name, sizeof file.name - 1);
  file.name[sizeof file.name - 1] = '\0';
}

void BlockRead(FileVar& file, void* buffer, std::uint16_t count) {
  if (file.fd < 0) return SetIoStatus(ioerror::kNotOpen);
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    std::size_t n = 0;
    if (const std::int16_t error = HostRead(file, bytes + done, count - done, n))
      return SetIoStatus(error);
    if (n == 0) break;
    done += n;
  }
  if (done < count) SetIoStatus(ioerror::kReadPastEnd);
}

void BlockWrite(FileVar& file, const void* buffer, std::uint16_t count) {
  if (file.fd < 0) return SetIoStatus(ioerror::kNotOpen);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    std::size_t n = 0;
    if (const std::int16_t error = HostWrite(file, bytes + done, count - done, n))
      return SetIoStatus(error);
    if (n == 0) break;
    done += n;
  }
  if (done < count) SetIoStatus(ioerror::kDiskFull);
}

void Close(FileVar& file) {
  if (file.fd < 0) return SetIoStatus(ioerror::kNotOpen);
  if (const std::int16_t error = HostClose(file)) SetIoStatus(error);
}
