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
