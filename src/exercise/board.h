// A new exercise board.
#pragma once

#include <cstdint>

#include "exercise/pickrule.h"

// Draws the empty board screen, chooses 8 kinds with their coefficients, shuffles the
// 16 cards and draws their texts.
void GenerateBoard();

// The steps a board is made of, for the practice board as for the timed one.

// The numbers of one pair, as a board draws them: the range 1..9 or 1..3 on one real,
// then p, q (and r when drawR; otherwise r stays as given) again until p * q >= 2,
// then outerRoll 1..9.
struct PairNumbers {
  std::int16_t p = 1, q = 1, r = 1, outerRoll = 1;
};
void DrawPairNumbers(PairNumbers& numbers, bool drawR);

// 50 exchanges of two random cells, whole cards; the pair map, when given, travels
// with the cards.
void MixBoard(PairMap* pairs = nullptr);

// Builds every card's text from its kind, form and numbers, column by column, and
// draws it in the card colour.
void BuildBoardTexts();
