// Files in the current folder with the names and argument orders the game uses, and
// the pending I/O error: a failed operation sets the error number and a successful one
// leaves it alone; reading it clears it.
#pragma once

#include <cstddef>
#include <cstdint>

struct FileVar {
  // Long enough for a full path: the installed font is found beside the program.
  char name[1024] = {};
  int fd = -1;
};

void Assign(FileVar& file, const char* name);
// Opens an existing file for reading and writing. A file without any write bit counts
// as read-only and fails with 5 (access denied), whoever runs the program.
void Reset(FileVar& file);
// Creates the file or empties an existing one, open for reading and writing.
void Rewrite(FileVar& file);
void BlockRead(FileVar& file, void* buffer, std::uint16_t count);
void BlockWrite(FileVar& file, const void* buffer, std::uint16_t count);
void Close(FileVar& file);
// Sets DOS attributes; here only the archive bit exists, which makes the file
// writable. Gives the error number (0 on success); ioStatus is not touched.
std::int16_t SetFAttr(const char* name, std::uint16_t attr);

// Reads the pending I/O error and clears it.
std::int16_t IOResult();
// Peeks at it without clearing (tests).
std::int16_t PendingIoStatus();
// Sets the pending error, as a failed file operation does.
void SetIoStatus(std::int16_t error);

// The host's half of BlockRead, BlockWrite and Close on an open file: one read or
// write of count bytes at the most, n telling how many (0 at the end of the file, or
// where the disk takes no more). 0 or the error number.
std::int16_t HostRead(FileVar& file, void* bytes, std::size_t count, std::size_t& n);
std::int16_t HostWrite(FileVar& file, const void* bytes, std::size_t count, std::size_t& n);
std::int16_t HostClose(FileVar& file);
