// How one card of a right pair becomes the other, as a teacher writes it on the board:
// a square written as a product, brackets multiplied out term by term, numbers and
// letters of a term multiplied, like terms collected. The steps start from the shown
// texts, not from the kind, so a card dealt with another kind's coefficients and texts
// is explained by what it shows.
#pragma once

#include <cstdint>

#include "exercise/expression.h"
#include "gfx/text/countedstring.h"

// A catalogue pair needs at most four steps: (pa+qb)² = (pa+qb).(pa+qb) = the four
// products = the collected sum.
constexpr int kMostPairSteps = 8;

struct PairSteps {
  Expression step[kMostPairSteps];
  std::uint8_t count = 0;
};

// The steps from the first card's text to the second's: the first step is the first
// text and the last the second, byte for byte, and each step equals the one before.
// From an expanded text to a factored one the steps run backwards, so that they still
// read as equalities. False (and no steps) when a text is not one the card model reads
// or the two are not the same polynomial.
bool BuildPairSteps(TextView first, TextView second, PairSteps& steps);

// The steps written one after the other with " = " between them.
Text PairStepsText(const PairSteps& steps);
