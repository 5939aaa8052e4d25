// Adding lines and reading the whole file, the same on every host over the host's
// locked file (files/lockedfile.h), with storage kept elsewhere taking its part around
// each, as around the table's lock (files/filelock.h).
#include "files/appendfile.h"

#include "files/storage.h"

namespace appendfile {

namespace detail {

std::int16_t AppendedBytes(std::uint64_t oldSize, std::string_view line,
                           std::string_view firstLines,
                           const std::function<std::int16_t(char& last)>& readLast,
                           std::string& bytes) {
  bytes.clear();
  if (oldSize == 0) {
    bytes.append(firstLines);
  } else if (!line.empty()) {
    char last = '\n';
    if (const std::int16_t error = readLast(last)) return error;
    if (last == '\r')  // a line ended by CR alone, as some programs save
      bytes.append("\n");
    else if (last != '\n')
      bytes.append("\r\n");
  }
  bytes.append(line);
  return 0;
}

}  // namespace detail

namespace {

// AppendLine once storage kept elsewhere is locked and up to date; `wrote` tells whether
// the file has changed.
std::int16_t AppendLocked(const char* path, std::string_view line, std::string_view firstLines,
                          Missing missing, bool& wrote) {
  wrote = false;
  if (const std::int16_t error = detail::CheckTakesLines(path, missing)) return error;
  FileLock file;
  if (const std::int16_t error = OpenLocked(file, path, LockMode::Exclusive, missing)) return error;

  // One buffer, one write: [header of an empty file] [line end of a torn line] line.
  std::uint64_t oldSize = 0;
  std::string bytes;
  const auto readLast = [&](char& last) {
    std::size_t read = 0;
    return ReadLockedAt(file, oldSize - 1, &last, 1, read);
  };
  std::int16_t error = LockedFileSize(file, oldSize);
  if (error == 0) error = detail::AppendedBytes(oldSize, line, firstLines, readLast, bytes);
  if (error == 0 && !bytes.empty()) {
    // The size was taken under the lock, so no other copy has added a line since.
    error = WriteLockedAt(file, oldSize, bytes.data(), bytes.size());
    if (error == 0) error = FlushLockedFile(file);
    // What was written of a failed line comes off again, while the lock still keeps
    // the other copies out; nothing more can be done about a file that takes no change.
    if (error != 0) CutLockedFile(file, oldSize);
    wrote = error == 0;
  }
  const std::int16_t closed = CloseLocked(file);
  return error != 0 ? error : closed;
}

}  // namespace

// Storage that other instances share (browser tabs) is locked before the file is even
// looked at, so that the size taken is the one every instance has added to; the line
// is made lasting before that lock is let go.
std::int16_t AppendLine(const char* path, std::string_view line, std::string_view firstLines,
                        Missing missing) {
  Storage& storage = CurrentStorage();
  storage.LockFiles(true);
  bool wrote = false;
  const std::int16_t error = AppendLocked(path, line, firstLines, missing, wrote);
  if (wrote) storage.FilesChanged();
  storage.UnlockFiles();
  return error;
}

std::int16_t ReadWholeFile(const char* path, std::string& contents) {
  contents.clear();
  Storage& storage = CurrentStorage();
  storage.LockFiles(false);
  FileLock file;
  if (const std::int16_t error = OpenLocked(file, path, LockMode::Shared, Missing::Fail)) {
    storage.UnlockFiles();
    return error;
  }
  std::uint64_t size = 0;
  if (LockedFileSize(file, size) == 0) contents.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  std::int16_t error = 0;
  for (std::uint64_t at = 0;; at += sizeof buffer) {
    std::size_t read = 0;
    error = ReadLockedAt(file, at, buffer, sizeof buffer, read);
    if (error != 0) break;
    contents.append(buffer, read);
    if (read < sizeof buffer) break;  // the end of the file
  }
  CloseLocked(file);
  storage.UnlockFiles();
  return error;
}

}  // namespace appendfile
