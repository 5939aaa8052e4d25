// One exercise: the board, the play loop and the result.
#pragma once

#include <cstdint>

#include "exercise/hooks.h"
#include "exercise/playstate.h"

// Generates a board, plays it until the 8th pair or Esc, and shows the result. Gives
// the key code the main menu holds afterwards: kNoKey.
std::uint8_t PlayExercise(const ExerciseHooks& hooks = {});

// The loop alone, on the board just generated: draws the cursor, starts the clock and
// handles keys until the 8th pair or Esc. The clock is still running when it returns.
void PlayLoop(PlayState& play, const ExerciseHooks& hooks = {});
