// Files on Windows. windows.h comes first: the other Windows headers build on it.
// clang-format off
#include <windows.h>
#include <io.h>
// clang-format on

#include <cstring>

#include "files/files.h"
#include "files/ioerror.h"
#include "files/widepath_win32.h"

using ioerror::FromHost;
using ioerror::kAccessDenied;
using ioerror::kDiskFull;
using ioerror::kNotOpen;
using ioerror::kReadFault;
using ioerror::kReadPastEnd;
using ioerror::kTooManyOpenFiles;
using ioerror::kWriteFault;

namespace {

void Fail(std::int16_t error) { SetIoStatus(error); }

HANDLE HandleOf(const FileVar& file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file.fd)); }

void CloseHandleOf(FileVar& file) {
  if (file.fd >= 0) _close(file.fd);
  file.fd = -1;
}

// Opens with the given disposition; the handle is kept as a C runtime descriptor in
// the file variable.
void Open(FileVar& file, DWORD disposition) {
  CloseHandleOf(file);
  const std::wstring name = WidePath(file.name);
  HANDLE h =
      CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Fail(FromHost(GetLastError()));
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return Fail(kAccessDenied);
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), 0);
  if (fd < 0) {
    CloseHandle(h);
    return Fail(kTooManyOpenFiles);
  }
  file.fd = fd;
}

}  // namespace

// A read-only file refuses the write access that both openings ask for: 5.
void Reset(FileVar& file) { Open(file, OPEN_EXISTING); }
void Rewrite(FileVar& file) { Open(file, CREATE_ALWAYS); }

void BlockRead(FileVar& file, void* buffer, std::uint16_t count) {
  if (file.fd < 0) return Fail(kNotOpen);
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  DWORD done = 0;
  while (done < count) {
    DWORD n = 0;
    if (!ReadFile(HandleOf(file), bytes + done, count - done, &n, nullptr))
      return Fail(FromHost(GetLastError()));
    if (n == 0) break;
    done += n;
  }
  if (done < count) Fail(kReadPastEnd);
}

void BlockWrite(FileVar& file, const void* buffer, std::uint16_t count) {
  if (file.fd < 0) return Fail(kNotOpen);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  DWORD done = 0;
  while (done < count) {
    DWORD n = 0;
    if (!WriteFile(HandleOf(file), bytes + done, count - done, &n, nullptr)) {
      const std::int16_t error = FromHost(GetLastError());
      return Fail(error == kReadFault ? kWriteFault : error);
    }
    if (n == 0) break;
    done += n;
  }
  if (done < count) Fail(kDiskFull);
}

void Close(FileVar& file) {
  if (file.fd < 0) return Fail(kNotOpen);
  const int result = _close(file.fd);
  file.fd = -1;
  if (result != 0) Fail(kAccessDenied);
}

std::int16_t SetFAttr(const char* name, std::uint16_t attr) {
  constexpr DWORD kDosAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                   FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
  DWORD value = attr & kDosAttributes;
  if (value == 0) value = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileAttributesW(WidePath(name).c_str(), value)) return FromHost(GetLastError());
  return 0;
}
