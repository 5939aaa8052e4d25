// What a feature beyond the game's own screens (the class results log) takes from an
// exercise and gives to it. With no hook set, an exercise is exactly the game's own.
#pragma once

#include "exercise/card.h"
#include "exercise/playstate.h"
#include "halloffame/table.h"

struct ExerciseHooks {
  void* context = nullptr;
  // Two cards picked together that were not a pair, in the order they were picked,
  // while both still show their texts.
  void (*wrongPick)(void* context, const Card& first, const Card& second) = nullptr;
  // The board was solved or given up: the clock has stopped, the result is to come.
  void (*ended)(void* context, const PlayState& play) = nullptr;
  // The name the hall of fame's name entry starts from, instead of an empty one.
  const PlayerName* startName = nullptr;
};
