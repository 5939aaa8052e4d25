// Values that tell two logged card texts apart: what a teacher puts on the board when
// the class keeps taking one for the other.
#pragma once

#include <string>
#include <string_view>

#include "exercise/expression.h"

namespace classlog {

// The value of a card text as the screen shows it (UTF-8: "2a² - 12.ab + 9b²",
// "-3a . (2a+5b)") at whole a and b, in exact integer arithmetic. False when the text
// is not such an expression or a value leaves the range of 64 bits.
bool EvaluateCardText(std::string_view text, long long a, long long b, long long& value);

// a, b and the two texts' values there.
using Counterexample = ::Counterexample;

// Small whole a and b at which the two texts differ, a ≠ b first (1, 2 before 1, 1).
// False when no such values are found among them, or a text cannot be evaluated.
bool FindCounterexample(std::string_view first, std::string_view second, Counterexample& found);

// "a = 1, b = 2: (a+b)² = 9, a² + b² = 5"
std::string CounterexampleText(std::string_view first, std::string_view second,
                               const Counterexample& c);

}  // namespace classlog
