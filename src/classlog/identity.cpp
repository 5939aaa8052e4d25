/*
 * Works out card texts as integer expressions and looks for small a and b at which two of them
 * differ. Each evaluation makes a fresh Evaluator whose methods call downwards, sum to product to
 * power to primary, and a bracket leads back up to the sum. They share one read position that
 * moves forward only, and a false from any of them ends the whole evaluation. The search tries a
 * fixed list of pairs in order and stops at the first difference.
 */
#include "classlog/identity.h"

#include <utility>
#include <vector>

namespace classlog {
namespace {

// Indexed by kind minus 1. These are for display: the Evaluator below reads neither '=' nor p, q
// and r.
constexpr std::string_view kIdentities[16] = {
    "(a−b)(a+b) = a² − b²",
    "(a−b)² = a² − 2ab + b²",
    "a · a = a²",
    "(a+b)² = a² + 2ab + b²",
    "(pa−qb)(pa+qb) = p²a² − q²b²",
    "(pa−qb)² = p²a² − 2pq·ab + q²b²",
    "(pa+qb)² = p²a² + 2pq·ab + q²b²",
    "pa · qa = pq·a²",
    "a(a+b) = a² + ab",
    "a(a−b) = a² − ab",
    "−a(a+b) = −a² − ab",
    "−a(a−b) = −a² + ab",
    "p(qa+rb) = pq·a + pr·b; pa(qa+rb) = pq·a² + pr·ab",
    "p(qa−rb) = pq·a − pr·b; pa(qa−rb) = pq·a² − pr·ab",
    "−p(qa+rb) = −pq·a − pr·b; −pa(qa+rb) = −pq·a² − pr·ab",
    "−p(qa−rb) = −pq·a + pr·b; −pa(qa−rb) = −pq·a² + pr·ab",
};

// A recursive-descent reader of the card texts' notation: sums of products, a product
// written with '.' or by putting factors side by side, '²' on a factor, unary minus
// at the head of a sum.
class Evaluator {
 public:
  // Keeps a view of the text, which must outlive the Evaluator.
  Evaluator(std::string_view text, long long a, long long b) : s_(text), a_(a), b_(b) {}

  // Text left over is a failure: in "2a)" the sum stops before the bracket, and the check on the
  // position refuses it.
  bool Run(long long& value) {
    if (!Sum(value)) return false;
    Blanks();
    return i_ == s_.size();
  }

 private:
  void Blanks() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }

  // Compares whole UTF-8 sequences, so "²" and "−" work as tokens though they take several bytes.
  // Blanks are skipped even when the token does not match.
  bool Next(std::string_view token) {
    Blanks();
    if (s_.substr(i_, token.size()) != token) return false;
    i_ += token.size();
    return true;
  }

  bool Minus() { return Next("-") || Next("−"); }

  // A factor written right after another: a letter or a bracket ("2ab", "3a²", "a(b)");
  // a number after a factor needs its '.' ("2.3.a.a").
  bool StartsJoinedFactor() {
    Blanks();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    return c == 'a' || c == 'b' || c == '(';
  }

  // The terms are added to or taken from 0, which also handles a leading minus: "-3a + b" at a =
  // 1, b = 2 goes 0, -3, -1.
  bool Sum(long long& value) {
    bool negative = Minus();
    if (!negative) Next("+");
    value = 0;
    for (;;) {
      long long term;
      if (!Product(term)) return false;
      if (negative ? __builtin_sub_overflow(value, term, &value)
                   : __builtin_add_overflow(value, term, &value))
        return false;
      if (Minus())
        negative = true;
      else if (Next("+"))
        negative = false;
      else
        return true;
    }
  }

  // Multiplies from left to right: "2ab" at a = 3, b = 4 goes 2, 6, 24. After a sign of
  // multiplication a factor must follow, and a negative one needs brackets, since Primary takes no
  // minus.
  bool Product(long long& value) {
    if (!Power(value)) return false;
    for (;;) {
      const bool dot = Next(".") || Next("·") || Next("*");
      if (!dot && !StartsJoinedFactor()) return true;
      long long factor;
      if (!Power(factor) || __builtin_mul_overflow(value, factor, &value)) return false;
    }
  }

  // The square belongs to the one factor before it: "3a²" at a = 2 is 12, not 36.
  bool Power(long long& value) {
    if (!Primary(value)) return false;
    if (Next("²") && __builtin_mul_overflow(value, value, &value)) return false;
    return true;
  }

  bool Primary(long long& value) {
    Blanks();
    if (Next("a")) {
      value = a_;
      return true;
    }
    if (Next("b")) {
      value = b_;
      return true;
    }
    if (Next("(")) return Sum(value) && Next(")");
    // An empty text, or an operator with nothing after it, fails here.
    if (i_ >= s_.size() || s_[i_] < '0' || s_[i_] > '9') return false;
    value = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')
      if (__builtin_mul_overflow(value, 10, &value) ||
          __builtin_add_overflow(value, s_[i_++] - '0', &value))
        return false;
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
  long long a_, b_;
};

// Values to try, in the order a teacher would like them on the board.
std::vector<std::pair<int, int>> Candidates() {
  std::vector<std::pair<int, int>> order = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3},
                                            {3, 2}, {1, 1}, {2, 2}, {3, 3}};
  // Adds the other pairs from 1 to 9 by growing sum, beginning with (1, 4) and (4, 1). Pairs with
  // both values up to 3 are left out because the list above has them.
  for (int sum = 2; sum <= 18; ++sum)
    for (int a = 1; a <= 9; ++a)
      if (sum - a >= 1 && sum - a <= 9 && (a > 3 || sum - a > 3)) order.push_back({a, sum - a});
  // Zero and negative values come last, for texts that agree on all the positive pairs.
  for (int a = -3; a <= 3; ++a)
    for (int b = -3; b <= 3; ++b)
      if (a <= 0 || b <= 0) order.push_back({a, b});
  return order;
}

}  // namespace

std::string_view IdentityText(int kind) {
  if (kind < 1 || kind > 16) return "";
  return kIdentities[kind - 1];
}

bool EvaluateCardText(std::string_view text, long long a, long long b, long long& value) {
  return Evaluator(text, a, b).Run(value);
}

bool FindCounterexample(std::string_view first, std::string_view second, Counterexample& found) {
  static const std::vector<std::pair<int, int>> candidates = Candidates();
  for (const auto& [a, b] : candidates) {
    long long x, y;
    // A text that cannot be evaluated ends the search at once; the false looks the same to the
    // caller as that of two texts equal at all pairs.
    if (!EvaluateCardText(first, a, b, x) || !EvaluateCardText(second, a, b, y)) return false;
    if (x != y) {
      found = {a, b, x, y};
      return true;
    }
  }
  return false;
}

std::string CounterexampleText(std::string_view first, std::string_view second,
                               const Counterexample& c) {
  return "a = " + std::to_string(c.a) + ", b = " + std::to_string(c.b) + ": " + std::string(first) +
         " = " + std::to_string(c.first) + ", " + std::string(second) + " = " +
         std::to_string(c.second);
}

}  // namespace classlog
