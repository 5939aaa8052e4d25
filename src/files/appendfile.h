// A text file that several running copies of the program add lines to, in one folder
// or on a network share: each copy adds one whole line at a time under the file's own
// exclusive lock (files/lockedfile.h), so the lines of copies that end together never
// interleave. Paths are UTF-8. Errors are the game's numbers (files/ioerror.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/lockedfile.h"

namespace appendfile {

using Missing = MissingFile;

// Adds `line` (which ends with its own line end) at the end of the file, in one write:
// - a file whose last byte is not '\n' (a torn last line) gets "\r\n" first ("\n"
//   after a lone '\r'), so the new line starts on a line of its own; only that last
//   byte is read, so the cost does not grow with the file;
// - an empty file gets `firstLines` first (a header), in the same write;
// - a missing file fails with 2 (file not found), or with Missing::Create is created.
// A file or folder without any write bit counts as write-protected (5), for every
// user; a folder of the file's name gives ioerror::kIsAFolder. A write that stores
// only part of the bytes is undone: the file is cut back to its old length, so no
// half line is left behind. Storage kept elsewhere (the browser's, files/storage.h)
// takes its exclusive lock first and brings the folder up to date, and is told of the
// line before it lets go.
std::int16_t AppendLine(const char* path, std::string_view line, std::string_view firstLines,
                        Missing missing = Missing::Fail);

// The whole file, read under a shared lock (storage kept elsewhere taking its own and
// bringing the folder up to date first). 0 or the error number.
std::int16_t ReadWholeFile(const char* path, std::string& contents);

// Whether a regular file of that name exists.
bool FileExists(const char* path);

namespace detail {

// The bytes AppendLine writes in its one write to a file of oldSize bytes: firstLines
// on an empty file, the line end a torn last line lacks, then the line. readLast reads
// the file's last byte (only when the line is not empty and the file is not), giving
// 0 or an error number, which is given back.
std::int16_t AppendedBytes(std::uint64_t oldSize, std::string_view line,
                           std::string_view firstLines,
                           const std::function<std::int16_t(char& last)>& readLast,
                           std::string& bytes);

// The host's half of AppendLine: whether the file takes lines at all, asked before it
// is opened (a missing one that may be created: whether its folder takes a new file).
// 0, ioerror::kIsAFolder, 5 for a file or folder without write bits, or why the file
// cannot be reached.
std::int16_t CheckTakesLines(const char* path, Missing missing);

}  // namespace detail

}  // namespace appendfile
