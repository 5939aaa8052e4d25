// One exercise: the board, the play loop and the result.
#pragma once

#include <cstdint>

struct PlayState {
  std::int16_t cursorColumn = 0;
  std::int16_t cursorRow = 0;
  std::int16_t selectedCount = 0;
  std::int16_t pairsFound = 0;
  bool finished = false;
  // The code of the last key read (for an extended key, its scan code).
  std::uint8_t lastKey = 0;
};

// Generates a board, plays it until the 8th pair or Esc, and shows the result. Gives
// the key code the main menu holds afterwards: kNoKey.
std::uint8_t PlayExercise();

// The loop alone, on the board just generated: draws the cursor, starts the clock and
// handles keys until the 8th pair or Esc. The clock is still running when it returns.
void PlayLoop(PlayState& play);
