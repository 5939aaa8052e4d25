// Windows system errors as the game's error numbers. The game's 2 to 5 are Windows'
// own (file not found, path not found, too many open files, access denied), so an
// error below 100 without a name here passes through still meaning what it says.
#include <windows.h>

#include "files/ioerror.h"

namespace ioerror {

std::int16_t NamedHostError(int err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
      return kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
      return kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return kAccessDenied;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return kDiskFull;
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
      return kReadFault;  // FromHostWrite makes it a write fault
    case ERROR_WRITE_FAULT:
      return kWriteFault;
    default:
      return 0;
  }
}

}  // namespace ioerror
