// Every text the card catalogue can build, walked kind by kind, and the value each
// kind's identity has, written from its algebra rather than from the catalogue's texts:
// for the tests that check texts, readings and counterexamples against the algebra.
#pragma once

#include <functional>
#include <vector>

#include "exercise/card.h"

struct Coefficients {
  int p, q, r, outerRoll;
};

// The value of a kind's identity at a and b; 0 for a kind outside 1..16.
long long IdentityValue(int kind, const Coefficients& c, long long a, long long b);
inline long long IdentityValue(const Card& card, long long a, long long b) {
  return IdentityValue(card.kind, {card.coefP, card.coefQ, card.coefR, card.outerRoll}, a, b);
}

// Builds, at board.cells[0][0], the text of every kind in both forms with each
// coefficient set that setsFor(kind) gives, once for each branch its random draw can
// take (a form that draws nothing is built once), and hands each to visit with what it
// was built from (the card holds only the text). Stops at the first fatal failure, as
// an ASSERT in visit would end a test's own loop.
using CatalogueVisit =
    std::function<void(int kind, int form, const Coefficients& c, const Card& card)>;
void ForEachCatalogueText(const std::function<std::vector<Coefficients>(int kind)>& setsFor,
                          const CatalogueVisit& visit);
