// The pending I/O error and file names, the same on every host. A failed operation
// sets the error number and a successful one leaves it alone; reading it clears it.
#include <cstring>

#include "files/files.h"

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
