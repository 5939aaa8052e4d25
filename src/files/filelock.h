// Locks over a file that several running copies of the program share, in one folder
// or on a network share: many readers or one writer. The operating system holds them
// (fcntl record locks, which network file systems pass on; LockFileEx on Windows), so
// a lock ends with its process however the process ends. A lock only makes other
// lockers wait: it never stops anyone from reading or writing the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/lockedfile.h"

// Opens the existing file and waits for the lock. The lock is on the file that the
// name stands for once it is held: a file put in its place by a rename meanwhile is
// let go and the new one locked. Gives 0, 2 when there is no such file, 5 when the
// file may not be opened as the mode needs, or another error number. Storage kept
// elsewhere (the browser's, files/storage.h) takes its own lock too, and brings the
// folder up to date before this returns.
std::int16_t LockFile(FileLock& lock, const char* name, LockMode mode);

// Reads up to size bytes from the start of the locked file into bytes; gives how many
// were read, or -1 when the read failed.
long ReadLockedFile(const FileLock& lock, void* bytes, std::size_t size);

// Writes the bytes over the locked file from its start, cuts it to their length and
// flushes it to the disk: for a lock taken Exclusive, where no new file can take its
// place. Gives 0 or an error number (101 for a full disk).
std::int16_t OverwriteLockedFile(const FileLock& lock, const void* bytes, std::size_t size);

// Lets the lock go and closes the file. Nothing happens to a lock never taken.
void UnlockFile(FileLock& lock);
