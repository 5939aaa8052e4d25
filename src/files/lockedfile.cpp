// Reading and writing a locked file at an offset, the same on every host.
#include "files/lockedfile.h"

#include "files/ioerror.h"

std::int16_t ReadLockedAt(const FileLock& lock, std::uint64_t offset, void* bytes, std::size_t size,
                          std::size_t& done) {
  auto* p = static_cast<std::uint8_t*>(bytes);
  done = 0;
  while (done < size) {
    std::size_t n = 0;
    // Short reads are carried on: 6 bytes of 10 leave 4 to read at offset + 6. On an error, done
    // still counts what arrived before it.
    if (const std::int16_t error = HostReadLocked(lock, offset + done, p + done, size - done, n))
      return error;
    // The end of the file is no error; the caller sees it by done being below size.
    if (n == 0) break;
    done += n;
  }
  return 0;
}

std::int16_t WriteLockedAt(const FileLock& lock, std::uint64_t offset, const void* bytes,
                           std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    std::size_t n = 0;
    if (const std::int16_t error = HostWriteLocked(lock, offset + done, p + done, size - done, n))
      return error;
    // Without this a write that makes no progress would repeat forever.
    if (n == 0) return ioerror::kDiskFull;
    done += n;
  }
  return 0;
}
