/*
 * Asks the Windows API for the local time, names and full paths, and turns its wide strings into
 * UTF-8. A name that cannot be read comes back empty, a path that cannot be resolved unchanged. No
 * state is kept between calls.
 */
#include <windows.h>

#include <string>

#include "files/widepath_win32.h"
#include "platform/hostfacts.h"

namespace hostfacts {
namespace {

// Minutes since 1601 of a system time, for the offset between local time and UTC.
long long Minutes(const SYSTEMTIME& t) {
  FILETIME f;
  SystemTimeToFileTime(&t, &f);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
  // A FILETIME counts 100 ns steps, so 600,000,000 make a minute.
  return static_cast<long long>(ticks / 600000000ull);
}

}  // namespace

LocalTime Now() {
  SYSTEMTIME utc, local;
  GetSystemTime(&utc);
  SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
  LocalTime t;
  t.year = local.wYear;
  t.month = local.wMonth;
  t.day = local.wDay;
  t.hour = local.wHour;
  t.minute = local.wMinute;
  t.second = local.wSecond;
  // Both read from one instant, so their difference is the offset in force.
  SYSTEMTIME u = utc, l = local;
  u.wSecond = l.wSecond = 0;
  u.wMilliseconds = l.wMilliseconds = 0;
  // Dates count too: 23:30 UTC against 01:30 local the next day gives 120.
  t.offsetMinutes = static_cast<int>(Minutes(l) - Minutes(u));
  return t;
}

std::string LoginName() {
  wchar_t name[257];
  DWORD size = 257;
  if (!GetUserNameW(name, &size)) return "";
  return Utf8Text(name);
}

std::string HostName() {
  wchar_t name[256];
  DWORD size = 256;
  if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size)) {
    // The failed call may have overwritten size.
    size = 256;
    if (!GetComputerNameW(name, &size)) return "";
  }
  return Utf8Text(name);
}

std::string AbsolutePath(const std::string& path) {
  const std::wstring wide = WidePath(path.c_str());
  wchar_t full[4096];
  const DWORD n = GetFullPathNameW(wide.c_str(), 4096, full, nullptr);
  // From 4096 up, n is the size a longer path would need.
  if (n == 0 || n >= 4096) return path;
  return Utf8Text(full);
}

}  // namespace hostfacts
