// Dealing a practice board. The random draws come from the game's one generator, in
// this order: the kinds, each pair's numbers (again for a pair drawn again), the
// exchanges, the texts' own draws.
#include "exercise/practiceboard.h"

#include "exercise/boardscreen.h"
#include "exercise/expression.h"
#include "exercise/identities.h"
#include "exercise/random.h"

PracticeBoard practiceBoard;

namespace {

// Two polynomials of degree at most 2 in a and in b that agree at a, b in {1, 2, 3}
// agree everywhere: the nine values are a pair's value.
constexpr int kGridSide = 3;
using PairValue = std::int64_t[kGridSide * kGridSide];

bool HasCoefficients(int kind) { return (kind >= 5 && kind <= 8) || kind >= 13; }

int CountKinds(KindMask kinds) {
  int n = 0;
  for (int kind = 1; kind <= kKindCount; ++kind) n += HasKind(kinds, kind) ? 1 : 0;
  return n;
}

// A random kind of the mask, which is not empty.
ExpressionKind RandomKindOf(KindMask kinds) {
  int left = RandomInt(static_cast<std::int16_t>(CountKinds(kinds)));
  for (int kind = 1; kind <= kKindCount; ++kind)
    if (HasKind(kinds, kind) && left-- == 0) return static_cast<ExpressionKind>(kind);
  return 1;
}

// The pair's value at the nine points; false when one cannot be worked out.
bool ValueOf(const PracticePair& pair, PairValue& value) {
  Expression e;
  const PairNumbers& n = pair.numbers;
  // Form 1 draws no random number.
  CatalogueExpression(pair.shape, 1, n.p, n.q, n.r, n.outerRoll, e);
  for (int a = 1; a <= kGridSide; ++a)
    for (int b = 1; b <= kGridSide; ++b)
      if (!ExpressionValue(e, a, b, value[(a - 1) * kGridSide + (b - 1)])) return false;
  return true;
}

bool SameValue(const PairValue& x, const PairValue& y) {
  for (int i = 0; i < kGridSide * kGridSide; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

}  // namespace

ExpressionKind SiblingShape(ExpressionKind kind) {
  switch (kind) {
    case 1:
      return 5;
    case 2:
      return 6;
    case 3:
      return 8;
    case 4:
      return 7;
    case 9:
    case 10:
    case 11:
    case 12:
      return static_cast<ExpressionKind>(kind + 4);
    default:
      return kind;
  }
}

void ChoosePracticeKinds(KindMask allowed, const DueKinds& due,
                         ExpressionKind (&kinds)[kPracticePairs]) {
  if (allowed == 0) allowed = kAllKinds;
  const int allowedCount = CountKinds(allowed);
  const int mixed = allowedCount < 4 ? allowedCount : 4;
  KindMask chosen = 0;
  int n = 0;
  for (int i = 0; i < due.count && n < kPracticePairs; ++i) {
    if (!HasKind(allowed, due.kinds[i]) || HasKind(chosen, due.kinds[i])) continue;
    kinds[n++] = due.kinds[i];
    chosen |= KindBit(due.kinds[i]);
  }
  while (n < kPracticePairs) {
    const KindMask fresh = allowed & static_cast<KindMask>(~chosen);
    const bool mustBeNew = CountKinds(chosen) < mixed || allowedCount >= kPracticePairs;
    const ExpressionKind kind = RandomKindOf(mustBeNew && fresh != 0 ? fresh : allowed);
    kinds[n++] = kind;
    chosen |= KindBit(kind);
  }
}

void DealPracticeBoard(KindMask allowed, const DueKinds& due) {
  DrawPracticeBoardScreen();
  PracticeBoard& pb = practiceBoard;
  pb = PracticeBoard{};
  ExpressionKind kinds[kPracticePairs];
  ChoosePracticeKinds(allowed, due, kinds);

  PairValue values[kPracticePairs];
  for (int j = 0; j < kPracticePairs; ++j) {
    PracticePair& pair = pb.pairs[j];
    pair.kind = kinds[j];
    pair.shape = HasKind(pb.dealt, pair.kind) ? SiblingShape(pair.kind) : pair.kind;
    pb.dealt |= KindBit(pair.kind);
    bool distinct;
    do {
      // A kind without coefficients shows its own texts and needs no numbers, but they
      // are drawn as for any pair.
      DrawPairNumbers(pair.numbers, true);
      // The siblings of kinds 9..12 keep the monomial outer factor: p·a, as in a·(a+b).
      if (pair.kind >= 9 && pair.kind <= 12 && pair.shape != pair.kind &&
          pair.numbers.outerRoll > 5)
        pair.numbers.outerRoll = static_cast<std::int16_t>(pair.numbers.outerRoll - 5);
      distinct = ValueOf(pair, values[j]);
      for (int k = 0; k < j && distinct; ++k) distinct = !SameValue(values[j], values[k]);
    } while (!distinct && HasCoefficients(pair.shape));

    const int row = j / 2;
    const int column = 2 * (j % 2);
    for (int form = 1; form <= 2; ++form) {
      Card& card = board.cells[column + form - 1][row];
      card.kind = pair.shape;
      card.form = static_cast<std::uint8_t>(form);
      card.coefP = pair.numbers.p;
      card.coefQ = pair.numbers.q;
      card.coefR = pair.numbers.r;
      card.outerRoll = pair.numbers.outerRoll;
      card.state = Open;
      pb.cells.pair[column + form - 1][row] = static_cast<std::uint8_t>(j);
    }
  }

  MixBoard(&pb.cells);
  BuildBoardTexts();
}

ExpressionKind PracticeKind(Cell at) {
  return practiceBoard.pairs[practiceBoard.cells.pair[at.column][at.row] % kPracticePairs].kind;
}
