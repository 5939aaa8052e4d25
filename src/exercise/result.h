// The end of an exercise: the result panel with its smileys and the way into the
// hall of fame.
#pragma once

#include <cstdint>

#include "exercise/playstate.h"
#include "gfx/text/countedstring.h"
#include "halloffame/table.h"

// Gives kNoKey, the key the main menu holds after an exercise. A result that enters
// the hall of fame starts its name entry from startName when one is given.
std::uint8_t ShowExerciseResult(const PlayState& play, const PlayerName* startName = nullptr);
void DrawSmiley(std::int16_t x, std::int16_t y);
