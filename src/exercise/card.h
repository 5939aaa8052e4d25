// The cards of the exercise board and the catalogue of the 16 expression kinds.
#pragma once

#include <cstdint>

#include "exercise/expression.h"
#include "gfx/text/countedstring.h"

// An identity of the catalogue, 1..16.
using ExpressionKind = std::uint8_t;

enum CardState : std::uint8_t { Open = 0, Selected = 1, Matched = 2 };

struct Card {
  ExpressionKind kind = 1;
  std::uint8_t form = 1;  // 1 or 2: which of the kind's two texts the card shows
  std::int16_t coefP = 1;
  std::int16_t coefQ = 1;
  std::int16_t coefR = 1;
  std::int16_t outerRoll = 1;  // 1..9: shape of the outer factor of kinds 13..16
  Text text;
  std::uint8_t state = Open;
};

constexpr int kBoardColumns = 4;
constexpr int kBoardRows = 4;

// Indexed by column, then row.
struct Board {
  Card cells[kBoardColumns][kBoardRows];
};

extern Board board;

struct TextOrigin {
  std::int16_t x, y;
};

// Top-left corner of a card text of `length` characters, centred in its cell.
constexpr TextOrigin CardTextOrigin(std::int16_t column, std::int16_t row, std::int16_t length) {
  return {static_cast<std::int16_t>(157 * column + 84 - 4 * length),
          static_cast<std::int16_t>(80 * row + 87)};
}

// A coefficient as the texts write it: empty for 1, else its decimal digits.
Text CoefText(std::int16_t n);

// The catalogue's expression of a kind in a form with these coefficients, built into e.
// Kinds 2, 4, 6, 7 and 8 draw their one random number in form 2 here; a kind outside
// 1..16 gives an empty expression and draws nothing.
void CatalogueExpression(std::int16_t kind, std::int16_t form, std::int16_t p, std::int16_t q,
                         std::int16_t r, std::int16_t outerRoll, Expression& e);

// Builds the text of a card from the catalogue, stores it in the card at (column, row)
// of the board and draws it there with its dark edge in the current colour.
void BuildCardText(std::int16_t column, std::int16_t row, std::int16_t kind, std::int16_t form,
                   std::int16_t p, std::int16_t q, std::int16_t r, std::int16_t outerRoll);
