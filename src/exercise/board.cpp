// A new board: 8 kinds by selection sampling, their coefficients, 50 random exchanges,
// then the 16 texts. The order of the random draws is part of the behaviour.
#include "exercise/board.h"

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

  std::int16_t r = 1;  // the left pair of a row draws it, the right pair keeps it
  for (int row = 0; row < kBoardRows; ++row) {
    for (int half = 0; half < 2; ++half) {
      const std::int16_t kind = chooser.Next();
      Card& first = board.cells[2 * half][row];
      Card& second = board.cells[2 * half + 1][row];
      first.kind = second.kind = static_cast<ExpressionKind>(kind);
      first.state = second.state = Open;
      first.form = 1;
      second.form = 2;

      const std::int16_t range = RandomReal() < 0.5 ? 9 : 3;
      std::int16_t p, q;
      do {
        p = Coefficient(range);
        q = Coefficient(range);
        if (half == 0) r = Coefficient(range);
      } while (p * q <= 1);
      const std::int16_t outerRoll = Coefficient(9);

      for (Card* card : {&first, &second}) {
        card->coefP = p;
        card->coefQ = q;
        card->coefR = r;
        card->outerRoll = outerRoll;
      }
    }
  }

  for (int i = 0; i < kExchanges; ++i) {
    const std::int16_t c1 = RandomInt(4);
    const std::int16_t r1 = RandomInt(4);
    const std::int16_t c2 = RandomInt(4);
    const std::int16_t r2 = RandomInt(4);
    const Card spare = board.cells[c1][r1];
    board.cells[c1][r1] = board.cells[c2][r2];
    board.cells[c2][r2] = spare;
  }

  SetColor(colour::kPaleYellow);
  for (std::int16_t column = 0; column < kBoardColumns; ++column) {
    for (std::int16_t row = 0; row < kBoardRows; ++row) {
      const Card& card = board.cells[column][row];
      BuildCardText(column, row, card.kind, card.form, card.coefP, card.coefQ, card.coefR,
                    card.outerRoll);
    }
  }
}
