// The catalogue of the 16 identities and the texts in which a card shows them.
#include "exercise/card.h"

#include "exercise/random.h"
#include "exercise/stats.h"
#include "gfx/text/bitmapfont.h"

Board board;

namespace {

// Builds a card text piece by piece; pieces are code-page texts.
struct TextBuilder {
  Text text;

  TextBuilder& operator<<(const Text& piece) {
    text.Append(piece);
    return *this;
  }
};

Text C(int n) { return CoefText(static_cast<std::int16_t>(n)); }

// Kinds 1..4 and 9..12 carry no coefficients.
Text PlainKindText(int kind, bool form1) {
  switch (kind) {
    case 1:
      return form1 ? Cp("a²-b²") : Cp("(a-b).(a+b)");
    case 2:
      if (form1) return Cp("(a-b)²");
      return RandomReal() < 0.5 ? Cp("a² - 2ab + b²") : Cp("(a-b).(a-b)");
    case 3:
      return form1 ? Cp("a²") : Cp("a.a");
    case 4:
      if (form1) return Cp("(a+b)²");
      return RandomReal() < 0.5 ? Cp("a² + 2ab + b²") : Cp("(a+b).(a+b)");
    case 9:
      return form1 ? Cp("a . (a+b)") : Cp("a² + ab");
    case 10:
      return form1 ? Cp("a . (a-b)") : Cp("a² - ab");
    case 11:
      return form1 ? Cp("-a . (a+b)") : Cp("- a² - ab");
    case 12:
      return form1 ? Cp("-a . (a-b)") : Cp("- a² + ab");
    default:
      return Text{};
  }
}

// (pa - qb)(pa + qb) = p²a² - q²b²
Text Kind5Text(bool form1, int p, int q) {
  TextBuilder t;
  if (!form1) {
    t << Cp("(") << C(p) << Cp("a-") << C(q) << Cp("b).(") << C(p) << Cp("a+") << C(q) << Cp("b)");
  } else if (p > 1 && q > 1) {
    t << C(p * p) << Cp(".a² - ") << C(q * q) << Cp(".b²");
  } else if (p == 1) {
    t << Cp("a² - ") << C(q * q) << Cp(".b²");
  } else {
    t << C(p * p) << Cp(".a² - b²");
  }
  return t.text;
}

// (pa ∓ qb)²: kind 6 with the minus, kind 7 with the plus. The expanded form only
// fits the card while p² and q² are single digits.
Text SquareText(bool form1, bool plus, int p, int q) {
  const Text sign = plus ? Cp("+") : Cp("-");
  TextBuilder t;
  if (form1) {
    t << Cp("(") << C(p) << Cp("a") << sign << C(q) << Cp("b)²");
    return t.text;
  }
  const double roll = RandomReal();  // drawn also when the expanded form cannot be used
  if (roll < 0.7 && p * p < 10 && q * q < 10) {
    t << C(p * p) << (plus ? Cp("a² + ") : Cp("a² - ")) << C(2 * p * q) << Cp(".ab + ") << C(q * q)
      << Cp("b²");
  } else {
    t << Cp("(") << C(p) << Cp("a") << sign << C(q) << Cp("b).(") << C(p) << Cp("a") << sign << C(q)
      << Cp("b)");
  }
  return t.text;
}

// (pa)(qa) = pq·a²
Text Kind8Text(bool form1, int p, int q) {
  TextBuilder t;
  if (form1) {
    t << C(p * q) << Cp(".a²");
    return t.text;
  }
  const int k = RandomInt(3);
  if (k == 1) {
    t << C(p * q) << Cp(".a.a");
  } else if (p > 1 && q > 1) {
    t << C(p) << Cp(".") << C(q) << (k == 0 ? Cp(".a.a") : Cp(".a²"));
  } else {
    t << C(p == 1 ? q : p) << Cp(".a.a");
  }
  return t.text;
}

// ±p(qa ± rb) and ±pa(qa ± rb), kinds 13..16: a bare number as the outer factor when
// outerRoll > 5 and p > 1, else the monomial p·a.
Text OuterFactorText(int kind, bool form1, int p, int q, int r, int outerRoll) {
  const bool negated = kind == 15 || kind == 16;
  const bool innerPlus = kind == 13 || kind == 15;
  const bool numeric = outerRoll > 5 && p > 1;
  TextBuilder t;
  if (form1) {
    t << (negated ? Cp("-") : Text{}) << C(p) << (numeric ? Cp(" . (") : Cp("a . (")) << C(q)
      << (innerPlus ? Cp("a+") : Cp("a-")) << C(r) << Cp("b)");
    return t.text;
  }
  // The sign of the b term is the product of the outer and the inner sign.
  const bool bPlus = negated != innerPlus;
  t << (negated ? Cp("- ") : Text{}) << C(p * q) << (numeric ? Cp("a") : Cp("a²"))
    << (bPlus ? Cp(" + ") : Cp(" - ")) << C(p * r) << (numeric ? Cp("b") : Cp("ab"));
  return t.text;
}

Text CatalogueText(int kind, int form, int p, int q, int r, int outerRoll) {
  const bool form1 = form == 1;
  switch (kind) {
    case 5:
      return Kind5Text(form1, p, q);
    case 6:
      return SquareText(form1, false, p, q);
    case 7:
      return SquareText(form1, true, p, q);
    case 8:
      return Kind8Text(form1, p, q);
    case 13:
    case 14:
    case 15:
    case 16:
      return OuterFactorText(kind, form1, p, q, r, outerRoll);
    default:
      return PlainKindText(kind, form1);
  }
}

}  // namespace

Text CoefText(std::int16_t n) {
  if (n == 1) return Text{};
  return IntText(n);
}

void BuildCardText(std::int16_t column, std::int16_t row, std::int16_t kind, std::int16_t form,
                   std::int16_t p, std::int16_t q, std::int16_t r, std::int16_t outerRoll) {
  if (column < 0 || column >= kBoardColumns || row < 0 || row >= kBoardRows) return;
  Card& card = board.cells[column][row];
  card.text = CatalogueText(kind, form, p, q, r, outerRoll);
  const TextOrigin origin = CardTextOrigin(column, row, card.text.length);
  DrawShadowText(origin.x, origin.y, card.text);
}
