// POSIX errno values as the game's error numbers.
#include <cerrno>

#include "files/ioerror.h"

namespace ioerror {

std::int16_t NamedHostError(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EIO:
      return kReadFault;  // FromHostWrite makes it a write fault
    default:
      return 0;
  }
}

}  // namespace ioerror
