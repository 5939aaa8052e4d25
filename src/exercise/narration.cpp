/*
 * Holds one listener pointer, never deleted here; setting nullptr silences narration.
 */
#include "exercise/narration.h"

namespace {
ExerciseNarration* installed = nullptr;
}

ExerciseNarration* ExerciseNarrator() { return installed; }
void SetExerciseNarrator(ExerciseNarration* narration) { installed = narration; }
