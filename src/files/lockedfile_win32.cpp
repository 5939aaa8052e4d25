// Locked files on Windows: LockFileEx on one byte far beyond any end of the file.
// Locks there are binding for reads and writes of the locked range, and nothing is
// ever read or written there, so only other lockers wait. The lock goes with the
// handle, and with the process however it ends.
#include <windows.h>

#include "files/ioerror.h"
#include "files/lockedfile.h"
#include "files/widepath_win32.h"

namespace {

using ioerror::FromHost;
using ioerror::FromHostWrite;

// The highest offset half that is still positive as a signed 64-bit number, with a low half of 0.
constexpr std::uint64_t kLockOffset = 0x7FFFFFFFull << 32;

HANDLE Handle(const FileLock& lock) { return reinterpret_cast<HANDLE>(lock.handle); }

// Call it right after the failed call, since another system call may change the last error.
std::int16_t LastError() { return FromHost(static_cast<int>(GetLastError())); }

std::int16_t LastWriteError() { return FromHostWrite(static_cast<int>(GetLastError())); }

// The handles are opened without FILE_FLAG_OVERLAPPED, so calls given this structure still wait;
// it only carries the position. Offset 0x100000005 becomes OffsetHigh 1 and Offset 5.
OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFull);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// Compare only while both handles are open: a file index may be given to another file once its own
// is gone. A failed query counts as a different file.
bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

// Sharing everything lets other copies open the file and wait at the lock instead of failing here,
// and lets a file be renamed or deleted while it is held.
HANDLE Open(const std::wstring& name, DWORD access, DWORD disposition) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::int16_t OpenLocked(FileLock& lock, const char* name, LockMode mode, MissingFile missing) {
  lock.handle = -1;
  const std::wstring wide = WidePath(name);
  const bool exclusive = mode == LockMode::Exclusive;
  const DWORD access = GENERIC_READ | (exclusive ? GENERIC_WRITE : 0);
  const DWORD disposition = missing == MissingFile::Create ? OPEN_ALWAYS : OPEN_EXISTING;
  for (;;) {
    HANDLE h = Open(wide, access, disposition);
    if (h == INVALID_HANDLE_VALUE) return LastError();
    OVERLAPPED at = At(kLockOffset);
    // Without LOCKFILE_FAIL_IMMEDIATELY the call blocks until the lock is free.
    if (!LockFileEx(h, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &at)) {
      // Kept before CloseHandle, which could change the last error.
      const std::int16_t error = LastError();
      CloseHandle(h);
      return error;
    }
    // The name may stand for a newer file by now.
    HANDLE named = Open(wide, 0, OPEN_EXISTING);
    // Access 0 is enough to ask for a file's identity. If the name is gone, the next round's Open
    // reports it missing, or makes it anew under OPEN_ALWAYS.
    const bool same = named != INVALID_HANDLE_VALUE && SameFile(h, named);
    if (named != INVALID_HANDLE_VALUE) CloseHandle(named);
    if (same) {
      lock.handle = reinterpret_cast<std::intptr_t>(h);
      return 0;
    }
    CloseHandle(h);  // the lock goes with the handle
  }
}

std::int16_t CloseLocked(FileLock& lock) {
  if (lock.handle == -1) return 0;
  const bool closed = CloseHandle(Handle(lock));
  // Reset even when closing failed, so a second call does nothing and returns 0.
  lock.handle = -1;
  return closed ? 0 : LastError();
}

std::int16_t LockedFileSize(const FileLock& lock, std::uint64_t& size) {
  LARGE_INTEGER n;
  if (!GetFileSizeEx(Handle(lock), &n)) return LastError();
  size = static_cast<std::uint64_t>(n.QuadPart);
  return 0;
}

std::int16_t HostReadLocked(const FileLock& lock, std::uint64_t offset, void* bytes,
                            std::size_t size, std::size_t& n) {
  // Set first because a read starting at the end fails with ERROR_HANDLE_EOF, which returns 0
  // without reaching the assignment below.
  n = 0;
  OVERLAPPED at = At(offset);
  DWORD done = 0;
  if (!ReadFile(Handle(lock), bytes, static_cast<DWORD>(size), &done, &at))
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : LastError();
  n = done;
  return 0;
}

std::int16_t HostWriteLocked(const FileLock& lock, std::uint64_t offset, const void* bytes,
                             std::size_t size, std::size_t& n) {
  OVERLAPPED at = At(offset);
  DWORD done = 0;
  if (!WriteFile(Handle(lock), bytes, static_cast<DWORD>(size), &done, &at))
    return LastWriteError();
  n = done;
  return 0;
}

std::int16_t CutLockedFile(const FileLock& lock, std::uint64_t size) {
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts at the file pointer, so the pointer has to move first. Reads and writes here
  // pass their own offset and do not depend on where it is left.
  if (!SetFilePointerEx(Handle(lock), end, nullptr, FILE_BEGIN) || !SetEndOfFile(Handle(lock)))
    return LastWriteError();
  return 0;
}

std::int16_t FlushLockedFile(const FileLock& lock) {
  // FlushFileBuffers needs a handle with write access, so the lock must be an Exclusive one.
  return FlushFileBuffers(Handle(lock)) ? 0 : LastWriteError();
}
