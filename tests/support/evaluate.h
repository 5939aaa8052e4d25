// The tests' own reading of the game's notation, written apart from the card model so
// that it can judge it: sums of products, "." or " . " or nothing between factors, "²"
// after a factor, a leading "-" on a sum, blanks ignored. It also takes the identities'
// notation in UTF-8 ("−" for minus, "·" for a product), so one oracle serves card texts,
// steps and the written identities.
#pragma once

#include <optional>
#include <string_view>

#include "gfx/text/countedstring.h"

// The value at a and b; nothing when the text is not such an expression.
std::optional<long long> EvaluateNotation(std::string_view text, long long a, long long b);
std::optional<long long> EvaluateNotation(const Text& text, long long a, long long b);
