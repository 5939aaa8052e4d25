// The end of an exercise: the result panel with its smileys and the way into the
// hall of fame.
#pragma once

#include <cstdint>

#include "exercise/playstate.h"

// Gives kNoKey, the key the main menu holds after an exercise.
std::uint8_t ShowExerciseResult(const PlayState& play);
void DrawSmiley(std::int16_t x, std::int16_t y);
