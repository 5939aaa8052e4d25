// The expression tree of the cards: building it, writing it, reading it back, its value.
#include "exercise/expression.h"

namespace {

constexpr std::uint8_t kSquare = 0xFD;     // "²" in the code page
constexpr std::uint8_t kMiddleDot = 0xFA;  // "·"
// The largest value an int16_t node can hold; the parser refuses 32768 rather than let it wrap
// when narrowed.
constexpr std::int16_t kLargestNumber = 32767;

// Nodes are handed out in array order and never given back singly. Once the array is full, `full`
// stays set until StartExpression, even if the caller ignores kNoNode.
NodeIndex NewNode(Expression& e, NodeKind kind) {
  if (e.count >= kExpressionNodes) {
    e.full = true;
    return kNoNode;
  }
  const NodeIndex i = e.count++;
  // The slot may still hold links from an earlier expression, because StartExpression resets only
  // the count.
  e.nodes[i] = ExpressionNode{};
  e.nodes[i].kind = kind;
  return i;
}

// Appends child to parent's list; true when it is the first of the list.
bool Append(Expression& e, NodeIndex parent, NodeIndex child) {
  // Walks the links themselves rather than the nodes, so an empty list and the end of a longer one
  // are filled by the same assignment.
  NodeIndex* link = &e.nodes[parent].first;
  const bool first = *link == kNoNode;
  while (*link != kNoNode) link = &e.nodes[*link].next;
  *link = child;
  return first;
}

NodeIndex AddFactor(Expression& e, NodeIndex term, NodeKind kind, FactorJoin join, bool squared) {
  if (term == kNoNode) return kNoNode;
  const NodeIndex f = NewNode(e, kind);
  if (f == kNoNode) return kNoNode;
  const bool first = Append(e, term, f);
  // The first factor's join is never written, so it is normalised here; otherwise a built tree and
  // the one parsed from its text would differ in SameExpression.
  e.nodes[f].join = first ? FactorJoin::Juxtaposed : join;
  e.nodes[f].squared = squared;
  return f;
}

// ---- Writing ----

void WriteSum(const Expression& e, NodeIndex sum, Text& t);

void WriteFactor(const Expression& e, const ExpressionNode& f, Text& t) {
  switch (f.kind) {
    case NodeKind::Number:
      t.Append(IntText(f.value));
      break;
    case NodeKind::Letter:
      t.Append(static_cast<std::uint8_t>(f.value));
      break;
    case NodeKind::Bracket:
      t.Append('(');
      WriteSum(e, f.first, t);
      t.Append(')');
      break;
    default:
      break;
  }
  // The mark comes after the whole factor, so a squared bracket gets it behind its ")": "(a+b)²".
  if (f.squared) t.Append(kSquare);
}

void WriteSum(const Expression& e, NodeIndex sum, Text& t) {
  if (sum == kNoNode) return;
  for (NodeIndex i = e.nodes[sum].first; i != kNoNode; i = e.nodes[i].next) {
    const ExpressionNode& term = e.nodes[i];
    if (term.sign != Sign::None) {
      // A spaced sign at the head has no blank before it: "- a² - ab" starts with the minus
      // itself.
      const bool head = i == e.nodes[sum].first;
      if (term.spaced && !head) t.Append(' ');
      t.Append(term.sign == Sign::Minus ? '-' : '+');
      if (term.spaced) t.Append(' ');
    }
    for (NodeIndex j = term.first; j != kNoNode; j = e.nodes[j].next) {
      const ExpressionNode& f = e.nodes[j];
      if (j != term.first) {
        if (f.join == FactorJoin::Dot) t.Append('.');
        if (f.join == FactorJoin::SpacedDot) t.Append(Cp(" . "));
      }
      WriteFactor(e, f, t);
    }
  }
}

// ---- Reading back ----

// Reads exactly the texts WriteSum writes: every blank belongs to a spaced sign or a
// spaced dot, a number has no leading zero, "²" follows its factor at once.
class Parser {
 public:
  Parser(TextView text, Expression& e, bool generalForm = false)
      : text_(text), e_(e), generalForm_(generalForm) {}

  // Sum stops quietly at whatever it cannot continue with, so only the check on the position
  // refuses leftovers: "a+b)" ends at position 3 of 4 and fails.
  bool Whole() {
    const NodeIndex root = StartExpression(e_);
    return Sum(root) && at_ == text_.length;
  }

 private:
  // Past the end it gives -1, which equals no byte asked for, so callers can look ahead without
  // checking the length.
  int At(int offset = 0) const {
    return at_ + offset < text_.length ? text_.chars[at_ + offset] : -1;
  }
  // The two alphabets exclude each other: a and b are refused in a general form, x, y, p, q and r
  // in a card text.
  bool IsLetter(int c) const {
    if (c == 'a' || c == 'b') return !generalForm_;
    return generalForm_ && (c == 'x' || c == 'y' || c == 'p' || c == 'q' || c == 'r');
  }
  bool Take(std::uint8_t c) {
    if (At() != c) return false;
    ++at_;
    return true;
  }
  // " c " as a whole.
  bool TakeSpaced(std::uint8_t c) {
    // All three bytes are compared before the position moves, so after a failure the caller can
    // try another reading from the same place.
    if (At() != ' ' || At(1) != c || At(2) != ' ') return false;
    at_ += 3;
    return true;
  }

  bool Sum(NodeIndex sum) {
    Sign sign = Take('-') ? Sign::Minus : Take('+') ? Sign::Plus : Sign::None;
    bool spaced = sign != Sign::None && Take(' ');
    for (;;) {
      // When no node is left AddTerm gives kNoNode, which Term refuses, so a text too long for the
      // array fails to parse.
      if (!Term(AddTerm(e_, sum, sign, spaced))) return false;
      if (!NextSign(sign, spaced)) return true;
    }
  }

  // The sign before the next term of a sum: "+", "-", " + " or " - ".
  bool NextSign(Sign& sign, bool& spaced) {
    // A blank on one side only is refused either way: "a +b" ends the sum before the blank and
    // leaves a remainder, while "a+ b" takes the sign and then Factor meets the blank.
    for (const std::uint8_t c : {'+', '-'}) {
      spaced = TakeSpaced(c);
      if (spaced || Take(c)) {
        sign = c == '+' ? Sign::Plus : Sign::Minus;
        return true;
      }
    }
    return false;
  }

  bool Term(NodeIndex term) {
    if (term == kNoNode) return false;
    FactorJoin join = FactorJoin::Juxtaposed;
    for (;;) {
      // Every dot taken below leads back here, so a factor must follow it: "a." fails.
      if (!Factor(term, join)) return false;
      if (TakeSpaced('.')) {
        join = FactorJoin::SpacedDot;
      } else if (Take('.') || (generalForm_ && Take(kMiddleDot))) {
        // The middle dot is kept as a plain Dot, so ExpressionText would write "p·q" as "p.q".
        join = FactorJoin::Dot;
      } else if (IsLetter(At()) || At() == '(') {
        join = FactorJoin::Juxtaposed;  // a number after a factor needs its dot
      } else {
        return true;
      }
    }
  }

  bool Factor(NodeIndex term, FactorJoin join) {
    const int c = At();
    NodeIndex f = kNoNode;
    if (c >= '0' && c <= '9') {
      // A single "0" is a number, but "07" would be written back as "7" and so is no text of ours.
      if (c == '0' && At(1) >= '0' && At(1) <= '9') return false;
      int value = 0;
      while (At() >= '0' && At() <= '9') {
        value = value * 10 + (At() - '0');
        // Checked at each digit, so value never passes 327679 and the int cannot overflow however
        // many digits follow.
        if (value > kLargestNumber) return false;
        ++at_;
      }
      f = AddNumber(e_, term, join, static_cast<std::int16_t>(value));
    } else if (IsLetter(c)) {
      ++at_;
      f = AddLetter(e_, term, join, static_cast<char>(c));
    } else if (c == '(') {
      ++at_;
      const NodeIndex inner = AddBracket(e_, term, join);
      // Each nested bracket takes three nodes (bracket, sum, term), so the node array also limits
      // how deep this recursion goes.
      if (inner == kNoNode || !Sum(inner) || !Take(')')) return false;
      // AddBracket returned the inner sum, but the "²" belongs to the bracket node, which is the
      // last factor of the term.
      f = e_.nodes[term].first;
      while (e_.nodes[f].next != kNoNode) f = e_.nodes[f].next;
    } else {
      return false;  // a sign, a stray "." or blank, or the end where a factor must stand
    }
    if (f == kNoNode) return false;
    // Takes one mark at most; a second "²" is left over and makes the parse fail.
    if (Take(kSquare)) e_.nodes[f].squared = true;
    return true;
  }

  TextView text_;
  Expression& e_;
  bool generalForm_;
  int at_ = 0;
};

// ---- Values ----

bool SumValue(const Expression& e, NodeIndex sum, std::int64_t a, std::int64_t b,
              std::int64_t& value);

// Works with SumValue by mutual recursion: a bracket's value is that of its sum, squared
// afterwards if marked. The letters of a general form have no value and give false.
bool FactorValue(const Expression& e, const ExpressionNode& f, std::int64_t a, std::int64_t b,
                 std::int64_t& value) {
  switch (f.kind) {
    case NodeKind::Number:
      value = f.value;
      break;
    case NodeKind::Letter:
      if (f.value != 'a' && f.value != 'b') return false;
      value = f.value == 'a' ? a : b;
      break;
    case NodeKind::Bracket:
      if (!SumValue(e, f.first, a, b, value)) return false;
      break;
    default:
      return false;
  }
  return !f.squared || !__builtin_mul_overflow(value, value, &value);
}

// Multiplies the factors of each term, then adds or subtracts the product. "3 . (2a+5b)" at a=1,
// b=2: the bracket gives 2+10=12, the term 3*12=36. An empty sum or term gives false.
bool SumValue(const Expression& e, NodeIndex sum, std::int64_t a, std::int64_t b,
              std::int64_t& value) {
  if (sum == kNoNode || e.nodes[sum].first == kNoNode) return false;
  value = 0;
  for (NodeIndex i = e.nodes[sum].first; i != kNoNode; i = e.nodes[i].next) {
    const ExpressionNode& term = e.nodes[i];
    if (term.first == kNoNode) return false;
    std::int64_t product = 1;
    for (NodeIndex j = term.first; j != kNoNode; j = e.nodes[j].next) {
      std::int64_t factor;
      if (!FactorValue(e, e.nodes[j], a, b, factor) ||
          __builtin_mul_overflow(product, factor, &product))
        return false;
    }
    // The running total must stay in range after every term; a later term that would bring it back
    // does not help.
    if (term.sign == Sign::Minus ? __builtin_sub_overflow(value, product, &value)
                                 : __builtin_add_overflow(value, product, &value))
      return false;
  }
  return true;
}

// Walks two sibling lists in step and descends through `first`. Indices are only followed, never
// compared, so the order in which nodes were created does not matter.
bool SameList(const Expression& x, NodeIndex i, const Expression& y, NodeIndex j) {
  for (; i != kNoNode && j != kNoNode; i = x.nodes[i].next, j = y.nodes[j].next) {
    const ExpressionNode& m = x.nodes[i];
    const ExpressionNode& n = y.nodes[j];
    if (m.kind != n.kind || m.sign != n.sign || m.spaced != n.spaced || m.join != n.join ||
        m.squared != n.squared || m.value != n.value || !SameList(x, m.first, y, n.first))
      return false;
  }
  // Both lists must end together, else "a+b" would equal "a+b+a".
  return i == kNoNode && j == kNoNode;
}

}  // namespace

NodeIndex StartExpression(Expression& e) {
  e.count = 0;
  e.full = false;
  e.root = NewNode(e, NodeKind::Sum);
  return e.root;
}

NodeIndex AddTerm(Expression& e, NodeIndex sum, Sign sign, bool spaced) {
  if (sum == kNoNode) return kNoNode;
  const NodeIndex t = NewNode(e, NodeKind::Term);
  if (t == kNoNode) return kNoNode;
  // Only the head of a sum may go without a sign.
  if (!Append(e, sum, t) && sign == Sign::None) sign = Sign::Plus;
  e.nodes[t].sign = sign;
  // An unsigned head drops `spaced`, as the parser does: kind 9 passes true for the head of "a² +
  // ab", and the tree must match the one read back.
  e.nodes[t].spaced = sign != Sign::None && spaced;
  return t;
}

NodeIndex AddNumber(Expression& e, NodeIndex term, FactorJoin join, std::int16_t value,
                    bool squared) {
  const NodeIndex f = AddFactor(e, term, NodeKind::Number, join, squared);
  if (f != kNoNode) e.nodes[f].value = value;
  return f;
}

NodeIndex AddLetter(Expression& e, NodeIndex term, FactorJoin join, char letter, bool squared) {
  const NodeIndex f = AddFactor(e, term, NodeKind::Letter, join, squared);
  if (f != kNoNode) e.nodes[f].value = letter;
  return f;
}

// Needs two nodes. If only the bracket fits, it stays without a sum and the expression is marked
// full.
NodeIndex AddBracket(Expression& e, NodeIndex term, FactorJoin join, bool squared) {
  const NodeIndex f = AddFactor(e, term, NodeKind::Bracket, join, squared);
  if (f == kNoNode) return kNoNode;
  const NodeIndex inner = NewNode(e, NodeKind::Sum);
  e.nodes[f].first = inner;
  return inner;
}

Text ExpressionText(const Expression& e) {
  Text t;
  WriteSum(e, e.root, t);
  return t;
}

// On false, e is left holding whatever was read up to the failure.
bool ParseExpression(TextView text, Expression& e) { return Parser(text, e).Whole(); }

bool ParseGeneralForm(TextView text, Expression& e) { return Parser(text, e, true).Whole(); }

bool ExpressionValue(const Expression& e, std::int64_t a, std::int64_t b, std::int64_t& value) {
  // A tree that lost its last term can still look well formed, so `full` has to be checked before
  // the value is believed.
  return !e.full && SumValue(e, e.root, a, b, value);
}

bool SameExpression(const Expression& x, const Expression& y) {
  return x.full == y.full && SameList(x, x.root, y, y.root);
}

// For a² and ab, the candidate (1, 1) gives 1 and 1 and is passed over; (2, 1) gives 4 and 2 and
// is reported.
bool FindCounterexample(const Expression& first, const Expression& second,
                        std::span<const WholePoint> candidates, Counterexample& found) {
  for (const WholePoint& p : candidates) {
    std::int64_t x, y;
    if (!ExpressionValue(first, p.a, p.b, x) || !ExpressionValue(second, p.a, p.b, y)) return false;
    if (x != y) {
      found = {p.a, p.b, x, y};
      return true;
    }
  }
  return false;
}
