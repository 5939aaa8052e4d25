// The table of the ten best results and its file.
#include "halloffame/table.h"

#include "gfx/atomicfile.h"
#include "gfx/platform.h"

HallOfFame hallOfFame;

namespace {

constexpr std::int16_t kDefaultSeconds = 999;
constexpr std::int16_t kNotOpen = 103;
constexpr std::int16_t kDiskFull = 101;
constexpr int kPercentOffset = 1 + kMaxNameLength;
constexpr int kSecondsOffset = kPercentOffset + 2;

FileVar hallOfFameFile;

// Set when start-up could not open the file nor create it: that file is never replaced
// during the run, as the shutdown stops before saving.
bool fileUntouchable = false;

void PutInt16(std::uint8_t* p, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}

std::int16_t GetInt16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void FatalTest() {
  if (const std::int16_t error = IOResult(); error != 0) FatalIoError(error);
}

}  // namespace

HallOfFame DefaultHallOfFame() {
  HallOfFame table;
  for (ScoreEntry& entry : table.entries) {
    entry.playerName = {};
    entry.playerName.Append(Cp("ismeretlen"));
    entry.successPercent = 0;
    entry.elapsedSeconds = kDefaultSeconds;
  }
  return table;
}

void EncodeHallOfFame(const HallOfFame& table, std::uint8_t (&bytes)[kFileBytes]) {
  for (int place = 0; place < kPlaces; ++place) {
    const ScoreEntry& entry = table.entries[place];
    std::uint8_t* record = bytes + place * kRecordBytes;
    record[0] = entry.playerName.length;
    for (int i = 0; i < kMaxNameLength; ++i) record[1 + i] = entry.playerName.chars[i];
    PutInt16(record + kPercentOffset, entry.successPercent);
    PutInt16(record + kSecondsOffset, entry.elapsedSeconds);
  }
}

void DecodeHallOfFame(const std::uint8_t (&bytes)[kFileBytes], HallOfFame& table) {
  for (int place = 0; place < kPlaces; ++place) {
    ScoreEntry& entry = table.entries[place];
    const std::uint8_t* record = bytes + place * kRecordBytes;
    // No screen may draw more of a name than its field holds.
    entry.playerName.length =
        record[0] > kMaxNameLength ? static_cast<std::uint8_t>(kMaxNameLength) : record[0];
    for (int i = 0; i < kMaxNameLength; ++i) entry.playerName.chars[i] = record[1 + i];
    entry.successPercent = GetInt16(record + kPercentOffset);
    entry.elapsedSeconds = GetInt16(record + kSecondsOffset);
  }
}

void LoadHallOfFame() {
  fileUntouchable = false;
  Assign(hallOfFameFile, kHallOfFameFile);
  Reset(hallOfFameFile);
  if (IOResult() != 0) {
    // Missing, read-only, locked or out of reach: the run goes on with the defaults.
    hallOfFame = DefaultHallOfFame();
    std::uint8_t bytes[kFileBytes];
    EncodeHallOfFame(hallOfFame, bytes);
    // Only a missing file is created; one that is there but could not be opened stays
    // as it is. A failed creation leaves its error pending, and the shutdown stops on
    // it before the banner: 103 as a write to a file that never opened, or 101 when
    // the disk filled up.
    const std::int16_t error = CreateFileAtomically(kHallOfFameFile, bytes, kFileBytes);
    if (error != 0) {
      SetIoStatus(error == kDiskFull ? kDiskFull : kNotOpen);
      fileUntouchable = true;
    }
    return;
  }
  std::uint8_t bytes[kFileBytes];
  BlockRead(hallOfFameFile, bytes, kFileBytes);
  FatalTest();
  Close(hallOfFameFile);
  FatalTest();
  DecodeHallOfFame(bytes, hallOfFame);
}

namespace {
SavePolicy savePolicy = SavePolicy::AtShutdown;
}

void SetSavePolicy(SavePolicy policy) { savePolicy = policy; }

void NameEntered() {
  if (savePolicy == SavePolicy::AfterEveryNameEntry) SaveHallOfFame();
}

void SaveHallOfFame() {
  if (fileUntouchable) return;
  // Archive alone: a file made read-only during the run is writable again.
  SetFAttr(kHallOfFameFile, 0x20);
  std::uint8_t bytes[kFileBytes];
  EncodeHallOfFame(hallOfFame, bytes);
  // A failure keeps the old file whole and stays silent; the program ends right after.
  ReplaceFileAtomically(kHallOfFameFile, bytes, kFileBytes);
}
