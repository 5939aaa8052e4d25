// A folder's files on Windows: FindFirstFileExW over "folder\*", names back to UTF-8.
#include <windows.h>

#include "files/folderfiles.h"
#include "files/ioerror.h"
#include "files/widepath_win32.h"

namespace folderfiles {

std::int16_t FilesInFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  // An empty folder becomes ".", so back() below has a character to look at. "pupils" gives
  // "pupils\*", while "C:\" only gains the star.
  std::wstring pattern = WideText(folder.empty() ? "." : folder);
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A folder without a single entry, such as an empty drive root, ends here: success with no
    // names.
    return error == ERROR_FILE_NOT_FOUND ? 0 : ioerror::FromHost(static_cast<int>(error));
  }
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(Utf8Text(found.cFileName));
  } while (FindNextFileW(search, &found));
  // Taken before FindClose, which may change the last error; running out of entries is the normal
  // end.
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : ioerror::FromHost(static_cast<int>(error));
}

}  // namespace folderfiles
