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
using ioerror::kTooManyOpenFiles;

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

std::int16_t HostRead(FileVar& file, void* bytes, std::size_t count, std::size_t& n) {
  DWORD done = 0;
  if (!ReadFile(HandleOf(file), bytes, static_cast<DWORD>(count), &done, nullptr))
    return FromHost(static_cast<int>(GetLastError()));
  n = done;
  return 0;
}

std::int16_t HostWrite(FileVar& file, const void* bytes, std::size_t count, std::size_t& n) {
  DWORD done = 0;
  if (!WriteFile(HandleOf(file), bytes, static_cast<DWORD>(count), &done, nullptr))
    return ioerror::FromHostWrite(static_cast<int>(GetLastError()));
  n = done;
  return 0;
}

std::int16_t HostClose(FileVar& file) {
  const int result = _close(file.fd);
  file.fd = -1;
  return result != 0 ? kAccessDenied : 0;
}

std::int16_t SetFAttr(const char* name, std::uint16_t attr) {
  constexpr DWORD kDosAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                   FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
  DWORD value = attr & kDosAttributes;
  if (value == 0) value = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileAttributesW(WidePath(name).c_str(), value)) return FromHost(GetLastError());
  return 0;
}
