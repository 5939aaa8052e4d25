// Replacing a small file so that a crash, a kill or a full disk at any moment leaves
// either its old or its new content behind, whole: the bytes go to a fresh file in the
// same folder, reach the disk, and the fresh file is renamed over the old one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/filelock.h"

// A file or folder without any write bit counts as write-protected for every user,
// root included, as Reset judges files: the replace then fails with 5 and changes
// nothing. A symbolic link is followed, so the file it points to is replaced.
// Gives 0 or the file layer's error number (2, 3, 5, 101 for a full disk, ...).
std::int16_t ReplaceFileAtomically(const char* name, const void* bytes, std::size_t size);

// The same for a file that must not exist yet: an existing file, whatever its state,
// is left as it is and the call fails with 5.
std::int16_t CreateFileAtomically(const char* name, const void* bytes, std::size_t size);

// The same for a file this process holds under an exclusive lock, which stays held:
// where the folder takes no new file, or refuses the rename (a sticky folder, a file
// of another owner), a writable file is written in place through the lock.
std::int16_t ReplaceLockedFile(FileLock& lock, const char* name, const void* bytes,
                               std::size_t size);

// The host's half of the three above (atomicfile_posix.cpp, atomicfile_win32.cpp):
// lock, when given, is the exclusive lock this process holds on the file.
std::int16_t HostReplace(const char* name, const void* bytes, std::size_t size, bool onlyIfAbsent,
                         FileLock* lock);

// The fresh file of a replace carries the name of the file it replaces, the writer's
// process id and a mark of the machine it runs on, hidden: ".kalvo2.dat.PID.MACHINE.XXXXXX".
// Removes those that no running copy still writes, beside the file the name stands
// for: a writer of this machine that is gone, or, from elsewhere, older than a minute.
// Called under an exclusive lock, so no copy of this program is writing one then.
void RemoveStaleTemporaries(const char* name);
// The MACHINE part of those names for this machine.
const char* MachineMark();
