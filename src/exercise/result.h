// The end of an exercise: the result panel with its smileys and the way into the
// hall of fame.
#pragma once

#include <cstdint>

#include "exercise/exerciseresult.h"
#include "exercise/observer.h"
#include "exercise/playstate.h"
#include "halloffame/table.h"

// The result step after the loop whose state is `play`: the cursor goes and, for a
// solved board, the panel, the name entry and the list or the message. A result that
// enters the hall of fame starts its name entry from startName when one is given.
// Keys left waiting are dropped.
void ShowExerciseResult(const PlayState& play, const ExerciseResult& result,
                        const PlayerName* startName = nullptr,
                        ExerciseObserver* observer = nullptr);
// The result step of a practice board: the cursor goes and, for a solved board, the
// panel with its smileys and the board's figures (good, wrong, percent, hints) until a
// key. Never ranked, never in the hall of fame. Keys left waiting are dropped.
void ShowPracticeResult(const PlayState& play, const ExerciseResult& result,
                        ExerciseObserver* observer = nullptr);
void DrawSmiley(std::int16_t x, std::int16_t y);
