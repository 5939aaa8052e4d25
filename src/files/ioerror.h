// The I/O error numbers the game knows, as IOResult and the file layer give them, and
// the host's own error numbers mapped onto them. Every operation of files/ that can
// fail gives one of these (or 0).
#pragma once

#include <cstdint>

namespace ioerror {

constexpr std::int16_t kFileNotFound = 2;
constexpr std::int16_t kPathNotFound = 3;
constexpr std::int16_t kTooManyOpenFiles = 4;
constexpr std::int16_t kAccessDenied = 5;
constexpr std::int16_t kWriteFault = 29;
constexpr std::int16_t kReadFault = 30;
constexpr std::int16_t kReadPastEnd = 100;
constexpr std::int16_t kDiskFull = 101;
constexpr std::int16_t kNotOpen = 103;
// Where a file was to be added to, a folder has the name. DOS only ever said 5 here;
// the class log tells the teacher the difference, so it has a number of its own that
// no host error maps to.
constexpr std::int16_t kIsAFolder = 120;

// A failed system call's error (errno, or GetLastError on Windows) as the game's
// number; one the game has no name for passes through when below 100, else 5.
std::int16_t FromHost(int hostError);

// The same for a failed write: a disk fault that does not say which way (EIO) is a
// write fault then.
std::int16_t FromHostWrite(int hostError);

// The host's half of FromHost: the game's number of an error it has a name for, 0 for
// any other.
std::int16_t NamedHostError(int hostError);

}  // namespace ioerror
