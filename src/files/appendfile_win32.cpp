// Whether a file takes lines, on Windows: its attributes say a folder or read-only.
#include <windows.h>

#include "files/appendfile.h"
#include "files/ioerror.h"
#include "files/widepath_win32.h"

namespace appendfile {

std::int16_t detail::CheckTakesLines(const char* path, Missing missing) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return missing == Missing::Fail ? ioerror::FromHost(static_cast<int>(GetLastError())) : 0;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ioerror::kIsAFolder;
  return attributes & FILE_ATTRIBUTE_READONLY ? ioerror::kAccessDenied : 0;
}

bool FileExists(const char* path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace appendfile
