// The three ways of replacing a file, the same on every host.
#include "files/atomicfile.h"

std::int16_t ReplaceFileAtomically(const char* name, const void* bytes, std::size_t size) {
  return HostReplace(name, bytes, size, false, nullptr);
}

std::int16_t CreateFileAtomically(const char* name, const void* bytes, std::size_t size) {
  return HostReplace(name, bytes, size, true, nullptr);
}

std::int16_t ReplaceLockedFile(FileLock& lock, const char* name, const void* bytes,
                               std::size_t size) {
  return HostReplace(name, bytes, size, false, &lock);
}
