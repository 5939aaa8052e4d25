// The table's lock, the same on every host: the host's locked file (files/lockedfile.h),
// with storage kept elsewhere taking its part around it.
#include "files/filelock.h"

#include "files/lockedfile.h"
#include "files/storage.h"

std::int16_t LockFile(FileLock& lock, const char* name, LockMode mode) {
  Storage& storage = CurrentStorage();
  storage.LockFiles(mode == LockMode::Exclusive);
  const std::int16_t error = OpenLocked(lock, name, mode, MissingFile::Fail);
  if (error != 0) storage.UnlockFiles();
  return error;
}

long ReadLockedFile(const FileLock& lock, void* bytes, std::size_t size) {
  std::size_t done = 0;
  if (ReadLockedAt(lock, 0, bytes, size, done) != 0) return -1;
  return static_cast<long>(done);
}

std::int16_t OverwriteLockedFile(const FileLock& lock, const void* bytes, std::size_t size) {
  if (const std::int16_t error = WriteLockedAt(lock, 0, bytes, size)) return error;
  // Cut only after the whole table stands: the file is never shorter than one.
  if (const std::int16_t error = CutLockedFile(lock, size)) return error;
  return FlushLockedFile(lock);
}

void UnlockFile(FileLock& lock) {
  if (lock.handle == -1) return;
  CloseLocked(lock);
  CurrentStorage().UnlockFiles();
}
