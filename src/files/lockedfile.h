// A file held open under its lock, and the few calls the file layer makes on it: the
// host's half of the hall of fame table's lock (files/filelock.h) and of the class
// log's append (files/appendfile.h). Every call gives 0 or the game's error number
// (files/ioerror.h).
#pragma once

#include <cstddef>
#include <cstdint>

enum class LockMode : std::uint8_t { Shared, Exclusive };

struct FileLock {
  std::intptr_t handle = -1;  // the open file the lock is held through
};

enum class MissingFile : bool { Fail, Create };

// Opens the file, or with MissingFile::Create makes it first where it is missing, and
// waits for the lock. The lock is on the file the name stands for once it is held: a
// file put in its place meanwhile (another copy's save, a spreadsheet's) is let go and
// the new one opened and locked; a file removed meanwhile is missing then. A Shared
// lock opens the file for reading, an Exclusive one for reading and writing. Storage
// kept elsewhere is not told: that is LockFile's part.
std::int16_t OpenLocked(FileLock& lock, const char* name, LockMode mode, MissingFile missing);

// Closes the file, which lets the lock go. Nothing happens to a lock never taken.
std::int16_t CloseLocked(FileLock& lock);

std::int16_t LockedFileSize(const FileLock& lock, std::uint64_t& size);

// Reads up to size bytes from offset on; done tells how many, fewer only at the end.
std::int16_t ReadLockedAt(const FileLock& lock, std::uint64_t offset, void* bytes, std::size_t size,
                          std::size_t& done);

// Writes all the bytes from offset on; 101 when the disk takes no more.
std::int16_t WriteLockedAt(const FileLock& lock, std::uint64_t offset, const void* bytes,
                           std::size_t size);

// Cuts the file to size bytes.
std::int16_t CutLockedFile(const FileLock& lock, std::uint64_t size);

// Brings what was written to the disk.
std::int16_t FlushLockedFile(const FileLock& lock);

// The host's half of ReadLockedAt and WriteLockedAt: one read or write at offset of
// size bytes at the most, n telling how many (0 at the end of the file, or where the
// disk takes no more).
std::int16_t HostReadLocked(const FileLock& lock, std::uint64_t offset, void* bytes,
                            std::size_t size, std::size_t& n);
std::int16_t HostWriteLocked(const FileLock& lock, std::uint64_t offset, const void* bytes,
                             std::size_t size, std::size_t& n);
