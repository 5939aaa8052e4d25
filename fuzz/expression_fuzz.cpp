// Reads arbitrary bytes as a card text. A text the card model reads back is written
// again byte for byte and reads into the same tree; any text has a reading, and values
// are worked out or refused, never wrong by overflow (the sanitizers watch).
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "exercise/expression.h"
#include "speech/reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 255) return 0;
  const TextView text(data, static_cast<std::uint8_t>(size));
  (void)ReadExpression(text);
  Expression e;
  if (!ParseExpression(text, e)) return 0;
  const Text again = ExpressionText(e);
  if (again.length != size) std::abort();
  for (std::size_t i = 0; i < size; ++i)
    if (again.chars[i] != data[i]) std::abort();
  Expression back;
  if (!ParseExpression(again, back) || !SameExpression(back, e)) std::abort();
  constexpr std::int64_t kLarge = std::numeric_limits<std::int64_t>::max() / 3;
  for (const std::int64_t a : {std::int64_t{-7}, std::int64_t{3}, kLarge, -kLarge}) {
    std::int64_t value = 0;
    (void)ExpressionValue(e, a, 2, value);
  }
  return 0;
}
