// One exercise: the board, the play loop and the result.
#pragma once

#include "exercise/exerciseresult.h"
#include "exercise/observer.h"
#include "exercise/playstate.h"
#include "halloffame/table.h"

// What the entry's features give an exercise.
struct ExerciseOptions {
  // Who watches it (for several, an ObserverList); nobody when null.
  ExerciseObserver* observer = nullptr;
  // The name a result that enters the hall of fame starts its name entry from (the
  // one given at "Ki játszik?"); an empty one when null.
  const PlayerName* startName = nullptr;
};

// Generates a board, plays it until the 8th pair or Esc, shows the result, and gives
// the result.
ExerciseResult PlayExercise(const ExerciseOptions& options = {});

// The loop alone, on the board just generated: draws the cursor, starts the clock and
// handles keys until the 8th pair or Esc. The clock is still running when it returns.
void PlayLoop(PlayState& play, ExerciseObserver* observer = nullptr);

// The exercise the loop has just played, once its clock has stopped: the panel's
// figures, and the wrong picks taken over from `play`.
ExerciseResult TakeResult(PlayState& play);
