// Replacing a small file so that a crash, a kill or a full disk at any moment leaves
// either its old or its new content behind, whole: the bytes go to a fresh file in the
// same folder, reach the disk, and the fresh file is renamed over the old one.
#pragma once

#include <cstddef>
#include <cstdint>

// A file or folder without any write bit counts as write-protected for every user,
// root included, as Reset judges files: the replace then fails with 5 and changes
// nothing. A symbolic link is followed, so the file it points to is replaced.
// Gives 0 or the file layer's error number (2, 3, 5, 101 for a full disk, ...).
std::int16_t ReplaceFileAtomically(const char* name, const void* bytes, std::size_t size);

// The same for a file that must not exist yet: an existing file, whatever its state,
// is left as it is and the call fails with 5.
std::int16_t CreateFileAtomically(const char* name, const void* bytes, std::size_t size);
