// File locks on Windows: LockFileEx on one byte far beyond any end of the file. Locks
// there are binding for reads and writes of the locked range, and nothing is ever read
// or written there, so only other lockers wait.
#include <windows.h>

#include "files/filelock.h"
#include "files/ioerror.h"
#include "files/storage.h"
#include "files/widepath_win32.h"

namespace {

using ioerror::FromHost;
using ioerror::kDiskFull;

// As the high half of a 64-bit offset, this puts the locked byte at 0x7FFFFFFF00000000. Every copy
// must use the same offset, or their locks would not meet.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

HANDLE Handle(const FileLock& lock) { return reinterpret_cast<HANDLE>(lock.handle); }

// Volume serial number and file index together identify a file, whatever name opened it. A failed
// query counts as a different file, which sends LockFile round again.
bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

HANDLE Open(const std::wstring& name, DWORD access) {
  // Sharing delete access lets another copy rename or replace the file while it is open here.
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::int16_t LockFile(FileLock& lock, const char* name, LockMode mode) {
  lock.handle = -1;
  Storage& storage = CurrentStorage();
  // Storage stays locked through all the retries below; only an error return or UnlockFile lets it
  // go.
  storage.LockFiles(mode == LockMode::Exclusive);
  const std::wstring wide = WidePath(name);
  const DWORD access = GENERIC_READ | (mode == LockMode::Exclusive ? GENERIC_WRITE : 0);
  for (;;) {
    HANDLE h = Open(wide, access);
    if (h == INVALID_HANDLE_VALUE) {
      // Taken before the cleanup, which may change the last error.
      const std::int16_t error = FromHost(static_cast<int>(GetLastError()));
      storage.UnlockFiles();
      return error;
    }
    OVERLAPPED at = {};
    at.OffsetHigh = kLockOffsetHigh;
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits for its turn.
    const DWORD flags = mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (!LockFileEx(h, flags, 0, 1, 0, &at)) {
      const std::int16_t error = FromHost(static_cast<int>(GetLastError()));
      CloseHandle(h);
      storage.UnlockFiles();
      return error;
    }
    // The name may stand for a newer file by now.
    HANDLE named = Open(wide, 0);
    // If the name no longer opens, this is false too, and the next round either locks a new file
    // or returns the error.
    const bool same = named != INVALID_HANDLE_VALUE && SameFile(h, named);
    if (named != INVALID_HANDLE_VALUE) CloseHandle(named);
    if (same) {
      lock.handle = reinterpret_cast<std::intptr_t>(h);
      return 0;
    }
    CloseHandle(h);  // the lock goes with the handle
  }
}

long ReadLockedFile(const FileLock& lock, void* bytes, std::size_t size) {
  OVERLAPPED at = {};
  DWORD n = 0;
  if (!ReadFile(Handle(lock), bytes, static_cast<DWORD>(size), &n, &at)) {
    // With an explicit offset, reading at the end of the file is a failure, so an empty file
    // arrives here and counts as 0 bytes.
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return static_cast<long>(n);
}

std::int16_t OverwriteLockedFile(const FileLock& lock, const void* bytes, std::size_t size) {
  HANDLE h = Handle(lock);
  OVERLAPPED at = {};
  DWORD n = 0;
  if (!WriteFile(h, bytes, static_cast<DWORD>(size), &n, &at))
    return FromHost(static_cast<int>(GetLastError()));
  if (n != size) return kDiskFull;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts at the file pointer, so the pointer moves first: 500 bytes written over an
  // 800-byte file leave 500.
  if (!SetFilePointerEx(h, end, nullptr, FILE_BEGIN) || !SetEndOfFile(h) || !FlushFileBuffers(h))
    return FromHost(static_cast<int>(GetLastError()));
  return 0;
}

void UnlockFile(FileLock& lock) {
  if (lock.handle == -1) return;
  CloseHandle(Handle(lock));
  lock.handle = -1;
  CurrentStorage().UnlockFiles();
}
