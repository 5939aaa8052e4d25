/*
 * Keeps this run's unsaved results ranked and works out, without touching a file itself, the table
 * a save writes. ReadingOf sorts the bytes into whole or damaged, and PlanSave picks the base
 * table by that state and merges the results into it.
 */
#include "halloffame/merge.h"

#include "halloffame/ranking.h"

void AddResult(AddedResults& added, const ScoreEntry& entry) {
  const Result result = ResultOf(entry);
  int i = added.count < kPlaces ? added.count : kPlaces;
  while (i > 0 && IsBetterResult(result, ResultOf(added.entries[i - 1]))) {
    // With ten held, i starts at 10: the tenth entry has no slot to move to and drops out.
    if (i < kPlaces) added.entries[i] = added.entries[i - 1];
    --i;
  }
  if (i == kPlaces) return;  // worse than ten of this run's own
  added.entries[i] = entry;
  if (added.count < kPlaces) ++added.count;
}

HallOfFame MergeResults(const HallOfFame& table, const AddedResults& added) {
  HallOfFame merged = table;
  // Inserting best first keeps equal results of this run in their order of arrival.
  for (int i = 0; i < added.count; ++i) InsertEntry(merged, added.entries[i]);
  return merged;
}

FileReading ReadingOf(const std::uint8_t* bytes, std::size_t size) {
  FileReading reading;
  reading.state = FileState::Damaged;
  if (size < static_cast<std::size_t>(kFileBytes)) return reading;
  std::uint8_t record[kFileBytes];
  for (int i = 0; i < kFileBytes; ++i) record[i] = bytes[i];
  DecodeHallOfFame(record, reading.table);
  reading.state = FileState::Whole;
  return reading;
}

SavePlan PlanSave(const FileReading& file, const HallOfFame& lastRead, const AddedResults& added) {
  SavePlan plan;
  if (added.count == 0) return plan;
  plan.write = true;
  switch (file.state) {
    case FileState::Whole:
      plan.table = MergeResults(file.table, added);
      break;
    case FileState::Missing:
      plan.table = MergeResults(DefaultHallOfFame(), added);
      break;
    case FileState::Damaged:
      plan.table = MergeResults(lastRead, added);
      break;
  }
  return plan;
}
