// The exercise's events, for whoever tells them to a player who cannot see the screen.
// Nothing listens unless the program installs a listener (speech on); the exercise
// then calls it at each event and otherwise behaves exactly as without it.
#pragma once

#include <cstdint>

#include "exercise/card.h"
#include "exercise/pickrule.h"
#include "exercise/stats.h"

class ExerciseNarration {
 public:
  virtual ~ExerciseNarration() = default;
  // A new board is on the screen, the cursor at (0, 0).
  virtual void BoardDealt(const Board& board) = 0;
  // An extended key's scan code with the cursor at `from`, before the cursor moves.
  virtual void ExtendedKey(const Board& board, Cell from, std::uint8_t scanCode) = 0;
  // Enter or Space as decided, before the board changes; `pairsFound` so far.
  virtual void Picked(const Pick& pick, int pairsFound) = 0;
  // The result panel of a solved board: place 1..10 in the hall of fame, or 0.
  virtual void ResultShown(const ExerciseStats& stats, int place) = 0;
};

// The installed listener, or nullptr (the default).
ExerciseNarration* ExerciseNarrator();
void SetExerciseNarrator(ExerciseNarration* narration);
