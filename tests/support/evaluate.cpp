/*
 * Computes the value of a written sum of products by recursive descent: Sum calls Product, Product
 * calls Factor, and Factor goes back to Sum for a bracket. The text is folded to one byte per sign
 * before that, and the levels share one read position and one flag. A misread only clears the flag
 * and reading goes on; Value looks at it once, at the end.
 */
#include "support/evaluate.h"

#include <string>

namespace {

// One byte per sign: the UTF-8 minus and middle dot and both encodings of "²" are
// folded first, so the reading below sees only ASCII and '\xFD'.
std::string Folded(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\xE2\x88\x92")) {  // −
      s += '-';
      i += 2;
    } else if (rest.starts_with("\xC2\xB7")) {  // ·
      s += '.';
      ++i;
    } else if (rest.starts_with("\xC2\xB2")) {  // ² in UTF-8
      s += '\xFD';
      ++i;
    } else if (text[i] == '\xFA') {  // · in the code page
      s += '.';
    } else if (text[i] != ' ') {
      s += text[i];
    }
  }
  return s;
}

class Reader {
 public:
  Reader(std::string s, long long a, long long b) : s_(std::move(s)), a_(a), b_(b) {}

  std::optional<long long> Value() {
    const long long v = Sum();
    // Text left over counts as a misread: "a)" stops at the bracket with a in hand and gives
    // nothing.
    if (!ok_ || pos_ != s_.size() || s_.empty()) return std::nullopt;
    return v;
  }

 private:
  char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  static bool StartsFactor(char c) {
    return (c >= '0' && c <= '9') || c == 'a' || c == 'b' || c == '(';
  }

  long long Sum() {
    long long sign = 1;
    if (Peek() == '-') {
      ++pos_;
      sign = -1;
    }
    long long v = sign * Product();
    while (Peek() == '+' || Peek() == '-') {
      const char op = s_[pos_++];
      const long long t = Product();
      v = op == '+' ? v + t : v - t;
    }
    return v;
  }

  long long Product() {
    long long v = Factor();
    for (;;) {
      if (Peek() == '.') {
        ++pos_;
        v *= Factor();
      } else if (StartsFactor(Peek())) {
        // "2ab" at a = 3, b = 4 runs 2, 6, 24.
        v *= Factor();
      } else {
        return v;
      }
    }
  }

  long long Factor() {
    long long v = 0;
    const char c = Peek();
    if (c >= '0' && c <= '9') {
      while (Peek() >= '0' && Peek() <= '9') v = v * 10 + (s_[pos_++] - '0');
    } else if (c == 'a') {
      ++pos_;
      v = a_;
    } else if (c == 'b') {
      ++pos_;
      v = b_;
    } else if (c == '(') {
      ++pos_;
      v = Sum();
      if (Peek() != ')') ok_ = false;
      ++pos_;
    } else {
      ok_ = false;
      // May step past the end; Peek then gives '\0', which ends the loops.
      ++pos_;
      return 0;
    }
    // The square takes in this factor alone, and Sum's sign comes later: "-3a²" at a = 2 is -(3 *
    // 4) = -12.
    if (Peek() == '\xFD') {
      ++pos_;
      v *= v;
    }
    return v;
  }

  std::string s_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  long long a_, b_;
};

}  // namespace

std::optional<long long> EvaluateNotation(std::string_view text, long long a, long long b) {
  return Reader(Folded(text), a, b).Value();
}

std::optional<long long> EvaluateNotation(const Text& text, long long a, long long b) {
  return EvaluateNotation(std::string_view(reinterpret_cast<const char*>(text.chars), text.length),
                          a, b);
}
