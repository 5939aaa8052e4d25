// The state of one exercise's play loop, which the result step takes over when the
// loop ends.
#pragma once

#include <cstdint>
#include <vector>

#include "exercise/exerciseresult.h"
#include "exercise/pickrule.h"

struct PlayState {
  std::int16_t cursorColumn = 0;
  std::int16_t cursorRow = 0;
  std::int16_t selectedCount = 0;
  std::int16_t pairsFound = 0;
  bool finished = false;
  // The code of the last key read (for an extended key, its scan code).
  std::uint8_t lastKey = 0;
  // The pairs picked that were not pairs, in the order they were picked.
  std::vector<WrongPick> wrongPicks;
  // A practice board: pairs by the cells' pairs, no clock shown, F3 a hint.
  bool practice = false;
  // On a practice board a wrong pick's two cards keep their selected look until the
  // next key.
  bool pickMarked = false;
  Cell marked[2] = {};
};
