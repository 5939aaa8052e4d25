/*
 * Answers questions about folders with plain POSIX calls, and finds the program's own file through
 * Linux's /proc. DataFolder relies on MakeFolders, which relies on IsFolder; the other functions
 * stand alone. Failure comes back as false or an empty string. Only ChangeFolder alters the
 * process: relative paths used after it start from the new folder.
 */
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "devices/desktop/hostfolders.h"

namespace hostfolders {

std::vector<std::string> Arguments(int argc, char** argv) {
  // With argc 0 both ends are argv itself, which gives an empty list.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeFolders(const std::string& path) {
  if (path.empty() || IsFolder(path)) return !path.empty();
  const std::size_t slash = path.find_last_of('/');
  // Parents come first: /a/b/c recurses on /a/b, then on /a, where the slash at 0 stops it. The
  // result is dropped, since mkdir fails anyway without its parent.
  if (slash != std::string::npos && slash > 0) MakeFolders(path.substr(0, slash));
  // Private, as the base directory rules ask for folders they create.
  return (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && IsFolder(path);
}

bool ChangeFolder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::string DataFolder() {
  // A relative XDG_DATA_HOME is invalid and ignored.
  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else if (home && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return "";
  }
  const std::string folder = base + "/kalvora2";
  return MakeFolders(folder) ? folder : "";
}

std::string InstalledFontFolder() {
  char self[PATH_MAX];
  // readlink writes no terminating zero, so the string below is built from the count n.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string path(self, static_cast<std::size_t>(n));
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // bin/kalvora2 -> share/kalvora2, as GNU installation folders lie.
  return path.substr(0, slash) + "/../share/kalvora2";
}

const char* DataFolderHint() {
  return "$XDG_DATA_HOME/kalvora2 (alapesetben ~/.local/share/kalvora2)";
}

}  // namespace hostfolders
