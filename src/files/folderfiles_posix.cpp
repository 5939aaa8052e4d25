// A folder's files on POSIX systems: readdir, and a stat where the entry does not say
// what it is (some network file systems).
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/folderfiles.h"
#include "files/ioerror.h"

namespace folderfiles {

std::int16_t FilesInFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  const std::string path = folder.empty() ? "." : folder;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return ioerror::FromHost(errno);
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat st;
      regular = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) names.emplace_back(entry->d_name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  return error ? ioerror::FromHost(error) : 0;
}

}  // namespace folderfiles
