// The table of this run and the file it shares with the other copies.
#include "halloffame/store.h"

#include "files/atomicfile.h"
#include "files/filelock.h"
#include "files/ioerror.h"
#include "halloffame/merge.h"
#include "halloffame/ranking.h"
#include "platform/platform.h"

HallOfFame hallOfFame;

namespace {

using ioerror::kAccessDenied;
using ioerror::kDiskFull;
using ioerror::kFileNotFound;
using ioerror::kNotOpen;
constexpr int kSaveAttempts = 8;

FileVar hallOfFameFile;
SavePolicy savePolicy = SavePolicy::AtShutdown;

// Set when start-up could not open the file nor create it: that file is never replaced
// during the run, as the shutdown stops before saving.
bool fileUntouchable = false;
// Set once start-up has read or created the file: from then on the run shares it.
bool fileShared = false;
// The table as this run last found it in the file, and the results it added since
// that have not reached the file.
HallOfFame lastRead;
AddedResults added;

void FatalTest() {
  if (const std::int16_t error = IOResult(); error != 0) FatalIoError(error);
}

// Under the lock no other copy is halfway through writing the file in place, and
// fresh files of saves that were cut off can go. Closing the file lets the lock go
// too; it is only needed while the bytes are read.
void LockForStartUp(FileLock& lock) {
  if (LockFile(lock, kHallOfFameFile, LockMode::Exclusive) == 0)
    RemoveStaleTemporaries(kHallOfFameFile);
  else
    LockFile(lock, kHallOfFameFile, LockMode::Shared);
}

// One try at start-up: the status of opening the existing file and, when that failed,
// the error of creating it with the default table, which the run then goes on with.
struct Opening {
  std::int16_t openStatus = 0;
  std::int16_t createError = 0;
};

Opening TryOpen() {
  Opening opening;
  Reset(hallOfFameFile);
  opening.openStatus = IOResult();
  if (opening.openStatus == 0) return opening;
  // Missing, read-only, locked or out of reach: the run goes on with the defaults.
  // Only a missing file is created; one that is there but could not be opened stays
  // as it is.
  hallOfFame = DefaultHallOfFame();
  std::uint8_t bytes[kFileBytes];
  EncodeHallOfFame(hallOfFame, bytes);
  opening.createError = CreateFileAtomically(kHallOfFameFile, bytes, kFileBytes);
  return opening;
}

Opening OpenOrCreate() {
  const Opening first = TryOpen();
  // Another copy starting at the same moment created it first: read that one.
  if (first.openStatus == kFileNotFound && first.createError == kAccessDenied) return TryOpen();
  return first;
}

// The open file's 250 bytes into the table; a short file or a failed read or close
// stops the program.
void ReadOpenFile() {
  std::uint8_t bytes[kFileBytes];
  BlockRead(hallOfFameFile, bytes, kFileBytes);
  FatalTest();
  Close(hallOfFameFile);
  FatalTest();
  DecodeHallOfFame(bytes, hallOfFame);
}

// What a save finds in the file it holds under the exclusive lock.
FileReading ReadForSave(const FileLock& lock) {
  RemoveStaleTemporaries(kHallOfFameFile);
  std::uint8_t bytes[kFileBytes];
  const long n = ReadLockedFile(lock, bytes, kFileBytes);
  return n < 0 ? FileReading{FileState::Damaged, {}}
               : ReadingOf(bytes, static_cast<std::size_t>(n));
}

enum class SaveTry : std::uint8_t { Done, Failed, Again };

// One save under the exclusive lock: the file as it stands, this run's results merged
// in, written whole. A missing file is created; one that another copy created first
// is merged into afresh.
SaveTry TrySave() {
  FileLock lock;
  const std::int16_t locked = LockFile(lock, kHallOfFameFile, LockMode::Exclusive);
  if (locked != 0 && locked != kFileNotFound) return SaveTry::Failed;
  const bool exists = locked == 0;
  const FileReading reading = exists ? ReadForSave(lock) : FileReading{};
  const SavePlan plan = PlanSave(reading, lastRead, added);
  std::uint8_t bytes[kFileBytes];
  EncodeHallOfFame(plan.table, bytes);
  const std::int16_t error = exists ? ReplaceLockedFile(lock, kHallOfFameFile, bytes, kFileBytes)
                                    : CreateFileAtomically(kHallOfFameFile, bytes, kFileBytes);
  UnlockFile(lock);
  if (error == 0) {
    hallOfFame = plan.table;
    lastRead = plan.table;
    added = {};
    return SaveTry::Done;
  }
  return !exists && error == kAccessDenied ? SaveTry::Again : SaveTry::Failed;
}

}  // namespace

void LoadHallOfFame() {
  ForgetHallOfFameFile();
  FileLock lock;
  LockForStartUp(lock);
  Assign(hallOfFameFile, kHallOfFameFile);
  const Opening opening = OpenOrCreate();
  if (opening.openStatus == 0) ReadOpenFile();
  UnlockFile(lock);
  if (opening.createError != 0) {
    // The error stays pending, and the shutdown stops on it before the banner: 103 as
    // a write to a file that never opened, or 101 when the disk filled up.
    SetIoStatus(opening.createError == kDiskFull ? kDiskFull : kNotOpen);
    fileUntouchable = true;
    return;
  }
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

void SaveHallOfFame() {
  if (fileUntouchable || !fileShared || added.count == 0) return;
  // Archive alone: a file made read-only during the run is writable again.
  SetFAttr(kHallOfFameFile, 0x20);
  // Failures keep the old file whole and stay silent; the results stay for the next
  // save.
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt)
    if (TrySave() != SaveTry::Again) return;
}

void ForgetHallOfFameFile() {
  fileUntouchable = false;
  fileShared = false;
  added = {};
}

void SetSavePolicy(SavePolicy policy) { savePolicy = policy; }

std::int16_t RecordResult(const ScoreEntry& entry) {
  const std::int16_t place = InsertEntry(hallOfFame, entry);
  if (place > kPlaces) return 0;
  AddResult(added, entry);
  if (savePolicy == SavePolicy::AfterEveryNameEntry) SaveHallOfFame();
  return place;
}
