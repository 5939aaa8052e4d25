// The ranking of a new result against a table: pure functions of the table they are
// given.
#pragma once

#include <cstdint>

#include "halloffame/table.h"

struct Result {
  std::int16_t percent;
  std::int16_t seconds;
};

Result ResultOf(const ScoreEntry& entry);
// Higher percent first, then fewer seconds; both strict.
bool IsBetterResult(Result a, Result b);
// Whether a result enters the table: better than place 10.
bool QualifiesForHallOfFame(const HallOfFame& table, Result result);
// Makes room for the result by the walk up from place 10 and writes its percent and
// seconds into its place; that place keeps the name that the walk left there, the one
// of the entry above it (at place 1 the old first one's). Gives the place, 1..10, or
// 11 when the result does not enter, and then leaves the table as it was.
std::int16_t InsertInto(HallOfFame& table, Result result);
// The same walk for a whole entry, which goes in with its name and the bytes behind it.
std::int16_t InsertEntry(HallOfFame& table, const ScoreEntry& entry);
// The entry a qualifying result starts as, before its name is typed: its percent and
// seconds, and an empty name over the character bytes that its place holds once the
// walk has made room. A table keeps those bytes behind the typed name.
ScoreEntry NewEntry(const HallOfFame& table, Result result);
