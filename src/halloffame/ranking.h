// The ranking of a new result against the table.
#pragma once

#include <cstdint>

#include "halloffame/table.h"

struct Result {
  std::int16_t percent;
  std::int16_t seconds;
};
// Higher percent first, then fewer seconds; both strict.
bool IsBetterResult(Result a, Result b);
// Whether a result enters the table: better than place 10.
bool QualifiesForHallOfFame(Result r);
// Makes room for a qualifying result and gives its place, 1..10.
std::int16_t InsertResult(std::int16_t percent, std::int16_t seconds);
// The same walk on any table; gives 11 when the result does not enter it, and then
// leaves the table as it was.
std::int16_t InsertInto(HallOfFame& table, Result result);
