// A new board: 8 kinds by selection sampling, their coefficients, 50 random exchanges,
// then the 16 texts. The order of the random draws is part of the behaviour.
#include "exercise/board.h"

#include <utility>

#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/random.h"
#include "gfx/colours.h"
#include "platform/platform.h"

namespace {

constexpr int kPairs = 8;
constexpr int kKinds = 16;
constexpr int kExchanges = 50;

struct KindChooser {
  std::int16_t kindsLeft = kKinds;
  std::int16_t pairsLeft = kPairs;
  std::int16_t candidate = 1;

  // Takes each remaining kind with probability pairsLeft / kindsLeft, so every set of
  // 8 kinds is equally likely and they come out in increasing order.
  std::int16_t Next() {
    for (;;) {
      const double roll = RandomReal();
      // Once as many kinds are left as pairs, every one is taken; the second test only
      // matters for a scripted source that returns 1.0.
      if (roll <= static_cast<double>(pairsLeft) / kindsLeft || kindsLeft <= pairsLeft) {
        break;
      }
      --kindsLeft;
      ++candidate;
    }
    const std::int16_t kind = candidate;
    ++candidate;
    --pairsLeft;
    --kindsLeft;
    return kind;
  }
};

std::int16_t Coefficient(std::int16_t range) {
  return static_cast<std::int16_t>(RandomInt(range) + 1);
}

}  // namespace

void GenerateBoard() {
  KindChooser chooser;
  DrawBoardScreen();

  PairNumbers numbers;  // the left pair of a row draws r, the right pair keeps it
  for (int row = 0; row < kBoardRows; ++row) {
    for (int half = 0; half < 2; ++half) {
      const std::int16_t kind = chooser.Next();
      Card& first = board.cells[2 * half][row];
      Card& second = board.cells[2 * half + 1][row];
      first.kind = second.kind = static_cast<ExpressionKind>(kind);
      first.state = second.state = Open;
      first.form = 1;
      second.form = 2;

      DrawPairNumbers(numbers, half == 0);

      for (Card* card : {&first, &second}) {
        card->coefP = numbers.p;
        card->coefQ = numbers.q;
        card->coefR = numbers.r;
        card->outerRoll = numbers.outerRoll;
      }
    }
  }

  MixBoard();
  BuildBoardTexts();
}

void DrawPairNumbers(PairNumbers& numbers, bool drawR) {
  const std::int16_t range = RandomReal() < 0.5 ? 9 : 3;
  do {
    numbers.p = Coefficient(range);
    numbers.q = Coefficient(range);
    if (drawR) numbers.r = Coefficient(range);
  } while (numbers.p * numbers.q <= 1);
  numbers.outerRoll = Coefficient(9);
}

void MixBoard(PairMap* pairs) {
  for (int i = 0; i < kExchanges; ++i) {
    const std::int16_t c1 = RandomInt(4);
    const std::int16_t r1 = RandomInt(4);
    const std::int16_t c2 = RandomInt(4);
    const std::int16_t r2 = RandomInt(4);
    const Card spare = board.cells[c1][r1];
    board.cells[c1][r1] = board.cells[c2][r2];
    board.cells[c2][r2] = spare;
    if (pairs) std::swap(pairs->pair[c1][r1], pairs->pair[c2][r2]);
  }
}

void BuildBoardTexts() {
  SetColor(colour::kPaleYellow);
  for (std::int16_t column = 0; column < kBoardColumns; ++column) {
    for (std::int16_t row = 0; row < kBoardRows; ++row) {
      const Card& card = board.cells[column][row];
      BuildCardText(column, row, card.kind, card.form, card.coefP, card.coefQ, card.coefR,
                    card.outerRoll);
    }
  }
}
