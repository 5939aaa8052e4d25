// Helpers for the hall-of-fame tests: tables with recognisable entries, their bytes,
// and what a folder holds.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/text/countedstring.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "halloffame/table.h"

inline CountedString<kMaxNameLength> Name(std::string_view utf8) {
  CountedString<kMaxNameLength> name;
  name.Append(CpRuntime(utf8));
  return name;
}

inline ScoreEntry Entry(std::string_view name, std::int16_t percent, std::int16_t seconds) {
  ScoreEntry e;
  e.playerName = Name(name);
  e.successPercent = percent;
  e.elapsedSeconds = seconds;
  return e;
}

inline std::vector<std::uint8_t> BytesOf(const HallOfFame& table) {
  std::uint8_t bytes[kFileBytes];
  EncodeHallOfFame(table, bytes);
  return {bytes, bytes + kFileBytes};
}

inline HallOfFame TableOf(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t raw[kFileBytes] = {};
  for (std::size_t i = 0; i < bytes.size() && i < kFileBytes; ++i) raw[i] = bytes[i];
  HallOfFame table;
  DecodeHallOfFame(raw, table);
  return table;
}

inline bool SameEntry(const ScoreEntry& a, const ScoreEntry& b) {
  return a.playerName.View() == b.playerName.View() && a.successPercent == b.successPercent &&
         a.elapsedSeconds == b.elapsedSeconds;
}

// A table that no default table equals: place k is ("Player k", 100 - 5k %, 10k s),
// with leftovers of a longer name behind each short one.
inline HallOfFame SampleTable() {
  HallOfFame table;
  for (int k = 1; k <= kPlaces; ++k) {
    ScoreEntry& e = table.entries[k - 1];
    e.playerName = Name("Leftover letters xyz");
    e.playerName.length = 0;
    e.playerName.Append(CpRuntime("Player " + std::to_string(k)));
    e.successPercent = static_cast<std::int16_t>(100 - 5 * k);
    e.elapsedSeconds = static_cast<std::int16_t>(10 * k);
  }
  return table;
}

// The default record of every place, byte for byte, and the default table's file.
inline const std::vector<std::uint8_t> kDefaultRecord = {
    0x0A, 0x69, 0x73, 0x6D, 0x65, 0x72, 0x65, 0x74, 0x6C, 0x65, 0x6E, 0,   0,
    0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0xE7, 0x03};

inline std::vector<std::uint8_t> DefaultBytes() {
  std::vector<std::uint8_t> bytes;
  for (int k = 0; k < kPlaces; ++k)
    bytes.insert(bytes.end(), kDefaultRecord.begin(), kDefaultRecord.end());
  return bytes;
}

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::string> FolderEntries(const std::string& path = ".") {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Whether the name exists, a dangling link included; the mode bits of what it names.
inline bool Exists(const char* name) {
  struct stat st;
  return ::lstat(name, &st) == 0;
}

inline mode_t ModeOf(const char* name) {
  struct stat st;
  return ::stat(name, &st) == 0 ? (st.st_mode & 07777) : 0;
}
