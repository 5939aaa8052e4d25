#include <limits.h>
#include <pwd.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/hostfacts.h"

namespace hostfacts {

LocalTime Now() {
  const time_t now = ::time(nullptr);
  struct tm local = {};
  ::localtime_r(&now, &local);
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return t;
}

// A browser tells a page no login and no machine: emscripten's stand-ins ("web_user",
// "emscripten") would name nobody.
#ifdef __EMSCRIPTEN__
std::string LoginName() { return ""; }

std::string HostName() { return ""; }
#else
std::string LoginName() {
  // The account the program runs as, which su and sudo change; the variables only
  // where the account database has no entry for it.
  if (const struct passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && pw->pw_name[0])
    return pw->pw_name;
  for (const char* variable : {"LOGNAME", "USER"})
    if (const char* name = std::getenv(variable); name && name[0]) return name;
  return "";
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = "";
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  name[sizeof name - 1] = '\0';
  return name;
}
#endif

std::string AbsolutePath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  if (!path.empty() && path[0] == '/') return path;
  char here[PATH_MAX];
  if (!::getcwd(here, sizeof here)) return path;
  return std::string(here) + "/" + path;
}

}  // namespace hostfacts
