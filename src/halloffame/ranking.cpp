// The ranking of a new result: the walk up the table from place 10.
#include "halloffame/ranking.h"

Result ResultOf(const ScoreEntry& entry) { return {entry.successPercent, entry.elapsedSeconds}; }

bool IsBetterResult(Result a, Result b) {
  return a.percent > b.percent || (a.percent == b.percent && a.seconds < b.seconds);
}

bool QualifiesForHallOfFame(const HallOfFame& table, Result result) {
  return IsBetterResult(result, ResultOf(table.entries[kPlaces - 1]));
}

// Walks up from the bottom, moving each worse entry down one place; an equal result
// stays below the one it equals, and the old tenth falls off.
std::int16_t InsertInto(HallOfFame& table, Result result) {
  int i = kPlaces;
  while (i >= 1 && IsBetterResult(result, ResultOf(table.entries[i - 1]))) {
    if (i >= 2) table.entries[i - 1] = table.entries[i - 2];
    --i;
  }
  if (i == kPlaces) return kPlaces + 1;
  ScoreEntry& entry = table.entries[i];
  entry.successPercent = result.percent;
  entry.elapsedSeconds = result.seconds;
  return static_cast<std::int16_t>(i + 1);
}

std::int16_t InsertEntry(HallOfFame& table, const ScoreEntry& entry) {
  const std::int16_t place = InsertInto(table, ResultOf(entry));
  if (place <= kPlaces) table.entries[place - 1] = entry;
  return place;
}

ScoreEntry NewEntry(const HallOfFame& table, Result result) {
  HallOfFame made = table;
  const std::int16_t place = InsertInto(made, result);
  ScoreEntry entry;
  if (place <= kPlaces) entry = made.entries[place - 1];
  entry.playerName.length = 0;
  entry.successPercent = result.percent;
  entry.elapsedSeconds = result.seconds;
  return entry;
}
