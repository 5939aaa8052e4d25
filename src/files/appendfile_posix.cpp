// Whether a file takes lines, on POSIX systems.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/appendfile.h"
#include "files/ioerror.h"

namespace appendfile {
namespace {

// Any one of the owner, group or other write bits is enough, whoever the caller is: 0464 & 0222
// leaves 0020 and passes, 0444 leaves 0.
bool HasWriteBits(mode_t mode) { return (mode & 0222) != 0; }

// Folder part of a path, "." for a bare name.
std::string FolderOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) return ".";
  // For "/a.txt" the general case below would give an empty path, which stat rejects.
  if (slash == path) return "/";
  return std::string(path, static_cast<std::size_t>(slash - path));
}

}  // namespace

std::int16_t detail::CheckTakesLines(const char* path, Missing missing) {
  struct stat st;
  if (::stat(path, &st) == 0) {
    if (!S_ISREG(st.st_mode)) return ioerror::kIsAFolder;
    return HasWriteBits(st.st_mode) ? 0 : ioerror::kAccessDenied;
  }
  // ENOENT also comes when the folder itself is missing; the stat of the folder below then reports
  // that.
  if (errno != ENOENT || missing == Missing::Fail) return ioerror::FromHost(errno);
  struct stat folder;
  if (::stat(FolderOf(path).c_str(), &folder) != 0) return ioerror::FromHost(errno);
  return HasWriteBits(folder.st_mode) ? 0 : ioerror::kAccessDenied;
}

// A stat that fails for another reason, such as a folder that can't be searched, also gives false.
bool FileExists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace appendfile
