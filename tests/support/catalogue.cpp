/*
 * Gives tests two independent views of the card catalogue: the number each identity must yield,
 * and a walk over the texts BuildCardText makes for it. The walk scripts the random draw before
 * each build and hands over the card at board.cells[0][0], which the next build overwrites. A
 * visitor can then compare what it got with IdentityValue for the same coefficients.
 */
#include "support/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "exercise/exercise_support.h"

long long IdentityValue(int kind, const Coefficients& c, long long a, long long b) {
  const long long p = c.p, q = c.q, r = c.r;
  // Used by kinds 13 to 16. With p = 3 and a = 2, a roll of 6 gives 3 and a roll of 5 gives 6; p =
  // 1 gives a on any roll.
  const long long outer = c.outerRoll > 5 && p > 1 ? p : p * a;
  switch (kind) {
    case 1:
      return a * a - b * b;
    case 2:
      return (a - b) * (a - b);
    case 3:
      return a * a;
    case 4:
      return (a + b) * (a + b);
    case 5:
      return p * p * a * a - q * q * b * b;
    case 6:
      return (p * a - q * b) * (p * a - q * b);
    case 7:
      return (p * a + q * b) * (p * a + q * b);
    case 8:
      return p * q * a * a;
    case 9:
      return a * a + a * b;
    case 10:
      return a * a - a * b;
    case 11:
      return -a * a - a * b;
    case 12:
      return -a * a + a * b;
    case 13:
      return outer * (q * a + r * b);
    case 14:
      return outer * (q * a - r * b);
    case 15:
      return -outer * (q * a + r * b);
    case 16:
      return -outer * (q * a - r * b);
    default:
      return 0;
  }
}

void ForEachCatalogueText(const std::function<std::vector<Coefficients>(int kind)>& setsFor,
                          const CatalogueVisit& visit) {
  struct Branch {
    char draw;  // 'R' one RandomReal, 'k' one RandomInt(3), '-' none
    double value;
  };
  const std::vector<Branch> none = {{'-', 0}};
  const std::vector<Branch> reals = {{'R', 0.1}, {'R', 0.9}};
  const std::vector<Branch> ints = {{'k', 0}, {'k', 1}, {'k', 2}};
  for (int kind = 1; kind <= 16; ++kind) {
    const std::vector<Coefficients> sets = setsFor(kind);
    for (int form = 1; form <= 2; ++form) {
      // Form 1 draws nothing. In form 2, kinds 2, 4, 6 and 7 take one real draw and kind 8 an
      // integer one.
      const std::vector<Branch>& branches = form == 1 ? none
                                            : kind == 2 || kind == 4 || kind == 6 || kind == 7
                                                ? reals
                                            : kind == 8 ? ints
                                                        : none;
      for (const Coefficients& c : sets)
        for (const Branch& br : branches) {
          ScriptedDraws draws;
          if (br.draw == 'R') draws.Real(br.value);
          if (br.draw == 'k') draws.Int(3, static_cast<std::int16_t>(br.value));
          {
            ScopedRandomSource use(&draws);
            BuildCardText(0, 0, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(form),
                          static_cast<std::int16_t>(c.p), static_cast<std::int16_t>(c.q),
                          static_cast<std::int16_t>(c.r), static_cast<std::int16_t>(c.outerRoll));
          }
          visit(kind, form, c, board.cells[0][0]);
          // An ASSERT in visit returns from visit alone, so the walk has to check for it.
          if (::testing::Test::HasFatalFailure()) return;
        }
    }
  }
}
