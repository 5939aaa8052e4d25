// The table of the ten best results and its file.
#include "halloffame/table.h"

#include "files/atomicfile.h"
#include "files/filelock.h"
#include "files/ioerror.h"
#include "halloffame/merge.h"
#include "platform/platform.h"

HallOfFame hallOfFame;

namespace {

constexpr std::int16_t kDefaultSeconds = 999;
using ioerror::kDiskFull;
using ioerror::kNotOpen;
constexpr int kPercentOffset = 1 + kMaxNameLength;
constexpr int kSecondsOffset = kPercentOffset + 2;

FileVar hallOfFameFile;

// Set when start-up could not open the file nor create it: that file is never replaced
// during the run, as the shutdown stops before saving.
bool fileUntouchable = false;
// Set once start-up has read or created the file: from then on the run shares it.
bool fileShared = false;
// The table as this run last found it in the file, and the results it added since
// that have not reached the file.
HallOfFame lastRead;
AddedResults added;
constexpr int kSaveAttempts = 8;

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
  fileShared = false;
  added = {};
  // Under the lock no other copy is halfway through writing the file in place, and
  // fresh files of saves that were cut off can go. Closing the file below lets the
  // lock go too; it is only needed while the bytes are read.
  FileLock lock;
  if (LockFile(lock, kHallOfFameFile, LockMode::Exclusive) == 0)
    RemoveStaleTemporaries(kHallOfFameFile);
  else
    LockFile(lock, kHallOfFameFile, LockMode::Shared);
  Assign(hallOfFameFile, kHallOfFameFile);
  for (int attempt = 0;; ++attempt) {
    Reset(hallOfFameFile);
    const std::int16_t status = IOResult();
    if (status == 0) break;
    // Missing, read-only, locked or out of reach: the run goes on with the defaults.
    hallOfFame = DefaultHallOfFame();
    std::uint8_t bytes[kFileBytes];
    EncodeHallOfFame(hallOfFame, bytes);
    // Only a missing file is created; one that is there but could not be opened stays
    // as it is. A failed creation leaves its error pending, and the shutdown stops on
    // it before the banner: 103 as a write to a file that never opened, or 101 when
    // the disk filled up.
    const std::int16_t error = CreateFileAtomically(kHallOfFameFile, bytes, kFileBytes);
    if (error == 0) {
      UnlockFile(lock);
      lastRead = hallOfFame;
      fileShared = true;
      return;
    }
    // Another copy starting at the same moment created it first: read that one.
    if (status == 2 && error == 5 && attempt == 0) continue;
    UnlockFile(lock);
    SetIoStatus(error == kDiskFull ? kDiskFull : kNotOpen);
    fileUntouchable = true;
    return;
  }
  std::uint8_t bytes[kFileBytes];
  BlockRead(hallOfFameFile, bytes, kFileBytes);
  FatalTest();
  Close(hallOfFameFile);
  FatalTest();
  UnlockFile(lock);
  DecodeHallOfFame(bytes, hallOfFame);
  lastRead = hallOfFame;
  fileShared = true;
}

void RefreshHallOfFame() {
  if (!fileShared) return;
  FileLock lock;
  if (LockFile(lock, kHallOfFameFile, LockMode::Shared) != 0) return;
  std::uint8_t bytes[kFileBytes];
  const long n = ReadLockedFile(lock, bytes, kFileBytes);
  UnlockFile(lock);
  if (n < 0) return;
  const FileReading reading = ReadingOf(bytes, static_cast<std::size_t>(n));
  // A damaged file shows nothing new; the table in hand stays until it is whole again.
  if (reading.state != FileState::Whole) return;
  lastRead = reading.table;
  hallOfFame = MergeResults(lastRead, added);
}

namespace {
SavePolicy savePolicy = SavePolicy::AtShutdown;
}

void SetSavePolicy(SavePolicy policy) { savePolicy = policy; }

void NameEntered(std::int16_t place) {
  AddResult(added, hallOfFame.entries[place - 1]);
  if (savePolicy == SavePolicy::AfterEveryNameEntry) SaveHallOfFame();
}

void SaveHallOfFame() {
  if (fileUntouchable || !fileShared || added.count == 0) return;
  // Archive alone: a file made read-only during the run is writable again.
  SetFAttr(kHallOfFameFile, 0x20);
  // Failures keep the old file whole and stay silent; the results stay for the next
  // save. A file created or replaced by another copy meanwhile is merged into afresh.
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
    FileLock lock;
    const std::int16_t locked = LockFile(lock, kHallOfFameFile, LockMode::Exclusive);
    if (locked != 0 && locked != 2) return;
    FileReading reading;
    if (locked == 0) {
      RemoveStaleTemporaries(kHallOfFameFile);
      std::uint8_t bytes[kFileBytes];
      const long n = ReadLockedFile(lock, bytes, kFileBytes);
      reading = n < 0 ? FileReading{FileState::Damaged, {}}
                      : ReadingOf(bytes, static_cast<std::size_t>(n));
    }
    const SavePlan plan = PlanSave(reading, lastRead, added);
    std::uint8_t bytes[kFileBytes];
    EncodeHallOfFame(plan.table, bytes);
    const std::int16_t error = locked == 0
                                   ? ReplaceLockedFile(lock, kHallOfFameFile, bytes, kFileBytes)
                                   : CreateFileAtomically(kHallOfFameFile, bytes, kFileBytes);
    UnlockFile(lock);
    if (error == 0) {
      hallOfFame = plan.table;
      lastRead = plan.table;
      added = {};
      return;
    }
    if (locked == 0 || error != 5) return;
  }
}

void ForgetHallOfFameFile() {
  fileUntouchable = false;
  fileShared = false;
  added = {};
}
