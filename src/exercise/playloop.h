// One exercise: the board, the play loop and the result.
#pragma once

#include "exercise/exerciseresult.h"
#include "exercise/observer.h"
#include "exercise/playstate.h"
#include "exercise/practicememory.h"
#include "exercise/practiceplan.h"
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

// A practice board: dealt from the allowed kinds with the due ones first, played with
// the seconds counted but never shown, wrong picks explained and F3 a hint, and its
// result shown without the hall of fame. A name given at "Ki játszik?" is not needed
// there: the result is never ranked.
ExerciseResult PlayPractice(const ExerciseOptions& options, KindMask allowed, const DueKinds& due);

enum class LoopRules : std::uint8_t {
  Timed,     // pairs by kind, the clock shown
  Practice,  // pairs by the practice board's cells, no clock shown, marks kept, F3
};

// The loop alone, on the board just generated: draws the cursor, starts the clock and
// handles keys until the 8th pair or Esc. The clock is still running when it returns.
void PlayLoop(PlayState& play, ExerciseObserver* observer = nullptr,
              LoopRules rules = LoopRules::Timed);

// The exercise the loop has just played, once its clock has stopped: the panel's
// figures, and the wrong picks taken over from `play`.
ExerciseResult TakeResult(PlayState& play);
