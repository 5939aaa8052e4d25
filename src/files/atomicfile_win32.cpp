// Replacing a small file on Windows: the bytes go to a fresh file in the same folder,
// are flushed to the disk, and MoveFileExW puts the fresh file in place of the old
// one in one step, writing through before it returns.
#include <windows.h>

#include <cwchar>
#include <string>

#include "files/atomicfile.h"
#include "files/ioerror.h"
#include "files/storage.h"
#include "files/widepath_win32.h"

namespace {

using ioerror::FromHost;
using ioerror::kAccessDenied;
using ioerror::kDiskFull;

std::int16_t LastError() { return FromHost(static_cast<int>(GetLastError())); }

// The folder part of a path, with its separator, "" for a bare name.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

constexpr std::int16_t kNameTaken = -1;

std::int16_t WriteAll(HANDLE h, const void* bytes, std::size_t size) {
  std::int16_t error = 0;
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  std::size_t done = 0;
  while (error == 0 && done < size) {
    DWORD n = 0;
    if (!WriteFile(h, p + done, static_cast<DWORD>(size - done), &n, nullptr)) {
      error = ioerror::FromHostWrite(static_cast<int>(GetLastError()));
    } else if (n == 0) {
      error = kDiskFull;
    }
    done += n;
  }
  if (error == 0 && !FlushFileBuffers(h)) error = LastError();
  return error;
}

// Gives kNameTaken when a file of that name is there already.
std::int16_t WriteFresh(const std::wstring& fresh, const void* bytes, std::size_t size) {
  HANDLE h = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_EXISTS ? kNameTaken : LastError();
  std::int16_t error = WriteAll(h, bytes, size);
  if (!CloseHandle(h) && error == 0) error = LastError();
  return error;
}

// Where no new file can be made beside the old one, a writable file is still updated:
// over its old bytes, then cut to length, so it never becomes shorter than the new
// contents.
std::int16_t OverwriteInPlace(const std::wstring& target, const void* bytes, std::size_t size) {
  HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastError();
  std::int16_t error = WriteAll(h, bytes, size);
  if (error == 0 && !SetEndOfFile(h)) error = LastError();
  if (!CloseHandle(h) && error == 0) error = LastError();
  if (error == 0) CurrentStorage().FilesChanged();
  return error;
}

// Windows refuses to rename over a file that is open, as the locked one is: it is
// written in place, through the lock, which no other copy holds meanwhile.
std::int16_t ReplaceThroughLock(FileLock& lock, const char* name, const void* bytes,
                                std::size_t size) {
  const DWORD attributes = GetFileAttributesW(WidePath(name).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return kAccessDenied;
  const std::int16_t error = OverwriteLockedFile(lock, bytes, size);
  if (error == 0) CurrentStorage().FilesChanged();
  return error;
}

}  // namespace

std::int16_t HostReplace(const char* name, const void* bytes, std::size_t size, bool onlyIfAbsent,
                         FileLock* lock) {
  if (lock) return ReplaceThroughLock(*lock, name, bytes, size);
  const std::wstring target = WidePath(name);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && onlyIfAbsent) return kAccessDenied;
  // A read-only file or a folder is refused as rewriting it in place would be.
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return kAccessDenied;

  const std::wstring folder = FolderOf(target);
  std::wstring fresh;
  std::int16_t error = 0;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    wchar_t suffix[32];
    std::swprintf(suffix, 32, L".%lu.%u.tmp", GetCurrentProcessId(), attempt);
    fresh = folder + L"." + target.substr(folder.size()) + suffix;
    error = WriteFresh(fresh, bytes, size);
    if (error != kNameTaken) break;
  }
  if (error == kNameTaken) return kAccessDenied;
  if (error != 0) {
    DeleteFileW(fresh.c_str());
    if (error == kAccessDenied && exists && !onlyIfAbsent)
      return OverwriteInPlace(target, bytes, size);
    return error;
  }
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (onlyIfAbsent ? 0 : MOVEFILE_REPLACE_EXISTING);
  if (!MoveFileExW(fresh.c_str(), target.c_str(), flags)) {
    error = LastError();
    DeleteFileW(fresh.c_str());
    return error;
  }
  CurrentStorage().FilesChanged();
  return 0;
}

const char* MachineMark() { return ""; }

// Fresh files ".NAME.PID.N.tmp" whose writer process is gone, or older than a minute.
void RemoveStaleTemporaries(const char* name) {
  const std::wstring target = WidePath(name);
  const std::wstring folder = FolderOf(target);
  const std::wstring prefix = L"." + target.substr(folder.size()) + L".";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + prefix + L"*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME nowFile;
  GetSystemTimeAsFileTime(&nowFile);
  const auto ticks = [](FILETIME t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  constexpr unsigned long long kMinute = 60ull * 10000000ull;
  do {
    const unsigned long pid = std::wcstoul(found.cFileName + prefix.size(), nullptr, 10);
    bool gone = false;
    if (pid != 0 && pid != GetCurrentProcessId()) {
      HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
      if (process) {
        gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        CloseHandle(process);
      } else {
        gone = GetLastError() == ERROR_INVALID_PARAMETER;
      }
    }
    if (gone || ticks(nowFile) - ticks(found.ftLastWriteTime) > kMinute)
      DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}
