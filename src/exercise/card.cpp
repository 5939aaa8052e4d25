// The catalogue of the 16 identities and the texts in which a card shows them.
#include "exercise/card.h"

#include "exercise/random.h"
#include "gfx/text/bitmapfont.h"

Board board;

namespace {

constexpr FactorJoin kJuxtaposed = FactorJoin::Juxtaposed;
constexpr FactorJoin kDot = FactorJoin::Dot;
constexpr FactorJoin kSpacedDot = FactorJoin::SpacedDot;

// C(n) as the next factor of a term: a coefficient 1 is not written, nor what would
// stand before it.
void Coef(Expression& e, NodeIndex term, FactorJoin join, int n) {
  if (n != 1) AddNumber(e, term, join, static_cast<std::int16_t>(n));
}

// C(n) and then the letters, as factors of a term: (15, "ab") is "15ab", (1, "a") "a",
// (4, "ab", kDot) "4.ab"; `squared` puts "²" on the last letter, `join` stands between
// the coefficient and the first letter.
void Monomial(Expression& e, NodeIndex term, int n, const char* letters, bool squared = false,
              FactorJoin join = kJuxtaposed) {
  Coef(e, term, kJuxtaposed, n);
  for (const char* c = letters; *c != '\0'; ++c) {
    AddLetter(e, term, c == letters ? join : kJuxtaposed, *c, squared && c[1] == '\0');
  }
}

// "(" C(p) "a" ± C(q) "b" ")" as a factor of a term, squared or not.
void Binomial(Expression& e, NodeIndex term, FactorJoin join, int p, bool plus, int q,
              bool squared = false) {
  const NodeIndex inner = AddBracket(e, term, join, squared);
  Monomial(e, AddTerm(e, inner, Sign::None, false), p, "a");
  Monomial(e, AddTerm(e, inner, plus ? Sign::Plus : Sign::Minus, false), q, "b");
}

// "(" C(p) "a" ± C(q) "b).(" C(p) "a" ± C(q) "b)", the second sign `secondPlus`.
void BinomialProduct(Expression& e, NodeIndex sum, int p, bool plus, int q, bool secondPlus) {
  const NodeIndex term = AddTerm(e, sum, Sign::None, false);
  Binomial(e, term, kJuxtaposed, p, plus, q);
  Binomial(e, term, kDot, p, secondPlus, q);
}

// a² ± 2ab + b², every sign between blanks.
void PlainSquareExpanded(Expression& e, NodeIndex sum, bool plus) {
  Monomial(e, AddTerm(e, sum, Sign::None, false), 1, "a", true);
  Monomial(e, AddTerm(e, sum, plus ? Sign::Plus : Sign::Minus, true), 2, "ab");
  Monomial(e, AddTerm(e, sum, Sign::Plus, true), 1, "b", true);
}

// ±a . (a ± b): kinds 9..12, form 1.
void PlainOuterFactor(Expression& e, NodeIndex sum, bool negated, bool plus) {
  const NodeIndex term = AddTerm(e, sum, negated ? Sign::Minus : Sign::None, false);
  AddLetter(e, term, kJuxtaposed, 'a');
  Binomial(e, term, kSpacedDot, 1, plus, 1);
}

// ±a² ± ab with spaced signs: kinds 9..12, form 2.
void PlainExpanded(Expression& e, NodeIndex sum, bool negated, bool plus) {
  Monomial(e, AddTerm(e, sum, negated ? Sign::Minus : Sign::None, true), 1, "a", true);
  Monomial(e, AddTerm(e, sum, plus ? Sign::Plus : Sign::Minus, true), 1, "ab");
}

// Kinds 1..4 and 9..12 carry no coefficients.
void PlainKind(Expression& e, NodeIndex sum, int kind, bool form1) {
  switch (kind) {
    case 1:
      if (form1) {
        Monomial(e, AddTerm(e, sum, Sign::None, false), 1, "a", true);
        Monomial(e, AddTerm(e, sum, Sign::Minus, false), 1, "b", true);
      } else {
        BinomialProduct(e, sum, 1, false, 1, true);
      }
      return;
    case 2:
    case 4: {
      const bool plus = kind == 4;
      if (form1) {
        Binomial(e, AddTerm(e, sum, Sign::None, false), kJuxtaposed, 1, plus, 1, true);
      } else if (RandomReal() < 0.5) {
        PlainSquareExpanded(e, sum, plus);
      } else {
        BinomialProduct(e, sum, 1, plus, 1, plus);
      }
      return;
    }
    case 3: {
      const NodeIndex term = AddTerm(e, sum, Sign::None, false);
      AddLetter(e, term, kJuxtaposed, 'a', form1);
      if (!form1) AddLetter(e, term, kDot, 'a');
      return;
    }
    case 9:
    case 10:
    case 11:
    case 12: {
      const bool negated = kind >= 11;
      const bool plus = kind == 9 || kind == 11;
      // The sign of ab is the product of the outer and the inner sign.
      if (form1) {
        PlainOuterFactor(e, sum, negated, plus);
      } else {
        PlainExpanded(e, sum, negated, negated != plus);
      }
      return;
    }
    default:
      return;
  }
}

// (pa - qb)(pa + qb) = p²a² - q²b²
void Kind5(Expression& e, NodeIndex sum, bool form1, int p, int q) {
  if (!form1) {
    BinomialProduct(e, sum, p, false, q, true);
    return;
  }
  // A coefficient 1 is left out together with its dot: "a² - 9.b²", "9.a² - b²".
  const NodeIndex first = AddTerm(e, sum, Sign::None, false);
  const NodeIndex second = AddTerm(e, sum, Sign::Minus, true);
  if (p > 1 && q > 1) {
    Monomial(e, first, p * p, "a", true, kDot);
    Monomial(e, second, q * q, "b", true, kDot);
  } else if (p == 1) {
    Monomial(e, first, 1, "a", true);
    Monomial(e, second, q * q, "b", true, kDot);
  } else {
    Monomial(e, first, p * p, "a", true, kDot);
    Monomial(e, second, 1, "b", true);
  }
}

// (pa ∓ qb)²: kind 6 with the minus, kind 7 with the plus. The expanded form only
// fits the card while p² and q² are single digits.
void Square(Expression& e, NodeIndex sum, bool form1, bool plus, int p, int q) {
  if (form1) {
    Binomial(e, AddTerm(e, sum, Sign::None, false), kJuxtaposed, p, plus, q, true);
    return;
  }
  const double roll = RandomReal();  // drawn also when the expanded form cannot be used
  if (roll < 0.7 && p * p < 10 && q * q < 10) {
    Monomial(e, AddTerm(e, sum, Sign::None, false), p * p, "a", true);
    Monomial(e, AddTerm(e, sum, plus ? Sign::Plus : Sign::Minus, true), 2 * p * q, "ab", false,
             kDot);
    Monomial(e, AddTerm(e, sum, Sign::Plus, true), q * q, "b", true);
  } else {
    BinomialProduct(e, sum, p, plus, q, plus);
  }
}

// (pa)(qa) = pq·a²
void Kind8(Expression& e, NodeIndex sum, bool form1, int p, int q) {
  const NodeIndex term = AddTerm(e, sum, Sign::None, false);
  if (form1) {
    Monomial(e, term, p * q, "a", true, kDot);
    return;
  }
  const int k = RandomInt(3);
  bool squared = false;
  if (k == 1) {
    Coef(e, term, kJuxtaposed, p * q);
  } else if (p > 1 && q > 1) {
    Coef(e, term, kJuxtaposed, p);
    Coef(e, term, kDot, q);
    squared = k == 2;
  } else {
    Coef(e, term, kJuxtaposed, p == 1 ? q : p);
  }
  AddLetter(e, term, kDot, 'a', squared);
  if (!squared) AddLetter(e, term, kDot, 'a');
}

// ±p(qa ± rb) and ±pa(qa ± rb), kinds 13..16: a bare number as the outer factor when
// outerRoll > 5 and p > 1, else the monomial p·a.
void OuterFactor(Expression& e, NodeIndex sum, int kind, bool form1, int p, int q, int r,
                 int outerRoll) {
  const bool negated = kind == 15 || kind == 16;
  const bool innerPlus = kind == 13 || kind == 15;
  const bool numeric = outerRoll > 5 && p > 1;
  const Sign head = negated ? Sign::Minus : Sign::None;
  if (form1) {
    const NodeIndex term = AddTerm(e, sum, head, false);
    Monomial(e, term, p, numeric ? "" : "a");
    Binomial(e, term, kSpacedDot, q, innerPlus, r);
    return;
  }
  // The sign of the b term is the product of the outer and the inner sign.
  const bool bPlus = negated != innerPlus;
  Monomial(e, AddTerm(e, sum, head, true), p * q, "a", !numeric);
  Monomial(e, AddTerm(e, sum, bPlus ? Sign::Plus : Sign::Minus, true), p * r, numeric ? "b" : "ab");
}

}  // namespace

void CatalogueExpression(std::int16_t kind, std::int16_t form, std::int16_t p, std::int16_t q,
                         std::int16_t r, std::int16_t outerRoll, Expression& e) {
  const NodeIndex sum = StartExpression(e);
  const bool form1 = form == 1;
  switch (kind) {
    case 5:
      return Kind5(e, sum, form1, p, q);
    case 6:
      return Square(e, sum, form1, false, p, q);
    case 7:
      return Square(e, sum, form1, true, p, q);
    case 8:
      return Kind8(e, sum, form1, p, q);
    case 13:
    case 14:
    case 15:
    case 16:
      return OuterFactor(e, sum, kind, form1, p, q, r, outerRoll);
    default:
      return PlainKind(e, sum, kind, form1);
  }
}

Text CoefText(std::int16_t n) {
  if (n == 1) return Text{};
  return IntText(n);
}

void BuildCardText(std::int16_t column, std::int16_t row, std::int16_t kind, std::int16_t form,
                   std::int16_t p, std::int16_t q, std::int16_t r, std::int16_t outerRoll) {
  if (column < 0 || column >= kBoardColumns || row < 0 || row >= kBoardRows) return;
  Card& card = board.cells[column][row];
  Expression e;
  CatalogueExpression(kind, form, p, q, r, outerRoll, e);
  card.text = ExpressionText(e);
  const TextOrigin origin = CardTextOrigin(column, row, card.text.length);
  DrawShadowText(origin.x, origin.y, card.text);
}
