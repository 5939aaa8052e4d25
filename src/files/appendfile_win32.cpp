// Appending lines on Windows: LockFileEx on one byte far beyond any end of the file,
// where nothing is ever read or written, so only other lockers wait; the lock goes
// with the handle, and with the process however it ends.
#include <windows.h>

#include <cerrno>

#include "files/appendfile.h"

namespace appendfile {
namespace {

// High half of the lock offset. With a low half of 0 the locked byte sits at 0x7FFFFFFF00000000,
// still positive as a signed 64-bit offset. Copies exclude each other only while they all lock
// this same byte.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

// The length -1 makes n count the closing zero: "a.txt" gives 6, and the result is cut to 5. A
// failed conversion (0) and an empty path (1) both give an empty name.
std::wstring Wide(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (n <= 1) return L"";
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n - 1));
  return wide;
}

// A file that another program holds open without sharing counts as EACCES, like a protected one;
// codes not listed become EIO.
int Errno(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

// Has to run before any cleanup call such as CloseHandle, which may replace the thread's last
// error.
int LastErrno() { return Errno(GetLastError()); }

// A handle whose information can't be read counts as a different file, so OpenLocked does not
// accept it.
bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

// Sharing delete access lets other programs rename or remove the file while it is open here, which
// is why OpenLocked compares the files after locking.
HANDLE Open(const std::wstring& name, DWORD access, DWORD disposition) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Opens and locks the file the name stands for once the lock is held: a spreadsheet
// that saved the file meanwhile put a new one in its place.
int OpenLocked(const std::wstring& name, bool exclusive, DWORD disposition, HANDLE& out) {
  // An exclusive open needs reading too, since AppendLine looks at the last byte.
  const DWORD access = GENERIC_READ | (exclusive ? GENERIC_WRITE : 0);
  for (;;) {
    HANDLE h = Open(name, access, disposition);
    if (h == INVALID_HANDLE_VALUE) return LastErrno();
    OVERLAPPED at = {};
    at.OffsetHigh = kLockOffsetHigh;
    // Without LOCKFILE_FAIL_IMMEDIATELY this waits until the lock is granted.
    if (!LockFileEx(h, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &at)) {
      const int error = LastErrno();
      CloseHandle(h);
      return error;
    }
    // Access 0 is enough to query the file's identity.
    HANDLE named = Open(name, 0, OPEN_EXISTING);
    const bool same = named != INVALID_HANDLE_VALUE && SameFile(h, named);
    if (named != INVALID_HANDLE_VALUE) CloseHandle(named);
    if (same) {
      out = h;
      return 0;
    }
    CloseHandle(h);
    // With OPEN_ALWAYS the next round creates the vanished file again.
    if (disposition == OPEN_EXISTING && GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES)
      return ENOENT;
  }
}

// Splits the offset into halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
OVERLAPPED At(LONGLONG offset) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

}  // namespace

int AppendLine(const char* path, std::string_view line, std::string_view firstLines,
               Missing missing) {
  const std::wstring name = Wide(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // Checked before opening, because CreateFileW would report a folder as access denied, giving
    // EACCES.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
  } else if (missing == Missing::Fail) {
    return LastErrno();
  }
  HANDLE h = INVALID_HANDLE_VALUE;
  const DWORD disposition = missing == Missing::Create ? OPEN_ALWAYS : OPEN_EXISTING;
  if (const int error = OpenLocked(name, true, disposition, h)) return error;

  // The size is read under the lock, so no other copy can append between this and the write.
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size)) {
    const int error = LastErrno();
    CloseHandle(h);
    return error;
  }
  std::string bytes;
  const auto readLast = [&](char& last) {
    DWORD n = 0;
    // AppendedBytes calls this only for a size above 0, so the offset is never negative.
    OVERLAPPED at = At(size.QuadPart - 1);
    return ReadFile(h, &last, 1, &n, &at) ? 0 : LastErrno();
  };
  if (const int error = detail::AppendedBytes(static_cast<std::uint64_t>(size.QuadPart), line,
                                              firstLines, readLast, bytes)) {
    CloseHandle(h);
    return error;
  }

  int error = 0;
  if (!bytes.empty()) {
    DWORD n = 0;
    OVERLAPPED at = At(size.QuadPart);
    if (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, &at))
      error = LastErrno();
    else if (n != bytes.size())
      error = ENOSPC;
    // A failed flush counts as a failed write, so the line is cut off again.
    if (error == 0 && !FlushFileBuffers(h)) error = LastErrno();
    // What was written of a failed line comes off again while the lock is held.
    if (error != 0 && SetFilePointerEx(h, size, nullptr, FILE_BEGIN)) SetEndOfFile(h);
  }
  // Lets the lock go, so it must follow the flush and the cut.
  CloseHandle(h);
  return error;
}

int ReadWholeFile(const char* path, std::string& contents) {
  contents.clear();
  HANDLE h = INVALID_HANDLE_VALUE;
  if (const int error = OpenLocked(Wide(path), false, OPEN_EXISTING, h)) return error;
  LARGE_INTEGER size;
  // The size only saves reallocations; the loop reads until a read gives 0 bytes.
  if (GetFileSizeEx(h, &size)) contents.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[1 << 16];
  int error = 0;
  for (;;) {
    DWORD n = 0;
    // After a failed read, contents keeps the part read so far.
    if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
      error = LastErrno();
      break;
    }
    if (n == 0) break;
    contents.append(buffer, n);
  }
  CloseHandle(h);
  return error;
}

bool FileExists(const char* path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace appendfile
