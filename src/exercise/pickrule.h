// The rules of the play loop as pure functions: where an arrow moves the cursor, and
// what Enter or Space does on the card under it. The play loop only draws and sounds
// what these decide.
#pragma once

#include <cstdint>

#include "exercise/card.h"

struct Cell {
  std::int16_t column, row;
  friend constexpr bool operator==(Cell, Cell) = default;
};

// The cursor after an arrow key's scan code: one cell over, staying put at the board's
// edge; any other scan code leaves it where it is.
Cell CursorAfterArrow(Cell cursor, std::uint8_t scanCode);

enum class PickAction : std::uint8_t {
  Nothing,   // not a pick key, or a cell whose pair has been found
  Select,    // the first card of a pick
  Release,   // the selected card picked again
  Match,     // the second card, of the same kind as the first: the pair goes
  Mismatch,  // the second card, of another kind: both are released
};

struct Pick {
  PickAction action = PickAction::Nothing;
  Cell partner = {-1, -1};  // the first card, for Match and Mismatch
};

// What a key does on the card at the cursor, given the board's card states.
Pick DecidePick(const Board& board, Cell cursor, std::uint8_t key);

// The card states after the pick: Select and Release change the card, Match clears
// both cells, Mismatch opens both again.
void ApplyPick(Board& board, Cell cursor, const Pick& pick);
