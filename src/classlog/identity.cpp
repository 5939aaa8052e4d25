#include "classlog/identity.h"

#include <vector>

#include "gfx/text/codepage.h"

namespace classlog {
namespace {

// A logged card text (UTF-8) read back into its expression: the code page's bytes, then
// the card model's own reader. A character outside the code page is no card text.
bool ParseLogged(std::string_view text, Expression& e) {
  Text bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    const int code = codepage::FromUnicode(codepage::DecodeUtf8(text, i));
    if (code < 0 || bytes.length == 255) return false;
    bytes.Append(static_cast<std::uint8_t>(code));
  }
  return ParseExpression(bytes, e);
}

// Values to try, in the order a teacher would like them on the board.
std::vector<WholePoint> Candidates() {
  std::vector<WholePoint> order = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3},
                                   {3, 2}, {1, 1}, {2, 2}, {3, 3}};
  for (int sum = 2; sum <= 18; ++sum)
    for (int a = 1; a <= 9; ++a)
      if (sum - a >= 1 && sum - a <= 9 && (a > 3 || sum - a > 3)) order.push_back({a, sum - a});
  for (int a = -3; a <= 3; ++a)
    for (int b = -3; b <= 3; ++b)
      if (a <= 0 || b <= 0) order.push_back({a, b});
  return order;
}

}  // namespace

bool EvaluateCardText(std::string_view text, long long a, long long b, long long& value) {
  Expression e;
  std::int64_t v = 0;
  if (!ParseLogged(text, e) || !ExpressionValue(e, a, b, v)) return false;
  value = v;
  return true;
}

bool FindCounterexample(std::string_view first, std::string_view second, Counterexample& found) {
  static const std::vector<WholePoint> candidates = Candidates();
  Expression x, y;
  return ParseLogged(first, x) && ParseLogged(second, y) &&
         ::FindCounterexample(x, y, candidates, found);
}

std::string CounterexampleText(std::string_view first, std::string_view second,
                               const Counterexample& c) {
  return "a = " + std::to_string(c.a) + ", b = " + std::to_string(c.b) + ": " + std::string(first) +
         " = " + std::to_string(c.first) + ", " + std::string(second) + " = " +
         std::to_string(c.second);
}

}  // namespace classlog
