// The rules of the play loop as pure functions: where an arrow moves the cursor, what
// Enter or Space does on the card under it, and the step that one key makes of both.
// The play loop only reads the keys and draws and sounds what the step decides.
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

// Which pair each cell holds, on a board where one kind may give more than one pair
// (a practice board): two cards are a pair when they hold the same number.
struct PairMap {
  std::uint8_t pair[kBoardColumns][kBoardRows] = {};
};

// What a key does on the card at the cursor, given the board's card states. Two cards
// are a pair when they are of one kind, or with `pairs` given, when they hold one pair.
Pick DecidePick(const Board& board, Cell cursor, std::uint8_t key, const PairMap* pairs = nullptr);

// The card states after the pick: Select and Release change the card, Match clears
// both cells, Mismatch opens both again.
void ApplyPick(Board& board, Cell cursor, const Pick& pick);

// A key as the play loop reads it: a plain code, or 0 for an extended key with the
// scan code that follows it.
struct PlayKey {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
};

// What one key does in the play loop.
struct PlayStep {
  Cell cursor;         // where the cursor stands afterwards
  Pick pick;           // on the card under the cursor
  bool leave = false;  // Esc: the loop ends after this key
};

// An extended key moves the cursor by its scan code, any other key is a pick on the
// card under the cursor, and Esc ends the loop. Pairs are judged as DecidePick does.
PlayStep DecideStep(const Board& board, Cell cursor, PlayKey key, const PairMap* pairs = nullptr);
