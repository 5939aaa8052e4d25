// The steps between the two cards of a pair. Each card is rewritten, one step a teacher
// would write at a time, until nothing is left to multiply or collect; the two chains
// of rewritings meet (the factored card's chain reaches the expanded card's text), and
// the steps are the first chain up to the meeting and the second one backwards from it.
#include "exercise/practicesteps.h"

namespace {

// One chain: a square as a product, the product multiplied out, the numbers and the
// letters of a term multiplied, the like terms collected, and room to spare.
constexpr int kChainSteps = 6;

// A term reduced to a number times powers of a and b, its sign in the number.
struct Monomial {
  std::int64_t coef = 0;
  int powerA = 0, powerB = 0;
};

// A product of two binomials gives four monomials; the collected texts fewer.
constexpr int kMostMonomials = 16;

struct Monomials {
  Monomial m[kMostMonomials];
  int count = 0;
};

const ExpressionNode& Node(const Expression& e, NodeIndex i) { return e.nodes[i]; }

bool Push(Monomials& list, const Monomial& m) {
  if (list.count >= kMostMonomials) return false;
  list.m[list.count++] = m;
  return true;
}

// Every product of one monomial of x and one of y, x's outer, in writing order.
bool Multiply(const Monomials& x, const Monomials& y, Monomials& out) {
  out.count = 0;
  for (int i = 0; i < x.count; ++i)
    for (int j = 0; j < y.count; ++j) {
      Monomial m;
      if (__builtin_mul_overflow(x.m[i].coef, y.m[j].coef, &m.coef)) return false;
      m.powerA = x.m[i].powerA + y.m[j].powerA;
      m.powerB = x.m[i].powerB + y.m[j].powerB;
      if (!Push(out, m)) return false;
    }
  return true;
}

bool SumMonomials(const Expression& e, NodeIndex sum, Monomials& out);

bool FactorMonomials(const Expression& e, const ExpressionNode& f, Monomials& out) {
  out.count = 0;
  switch (f.kind) {
    case NodeKind::Number:
      Push(out, {f.value, 0, 0});
      break;
    case NodeKind::Letter:
      if (f.value != 'a' && f.value != 'b') return false;
      Push(out, {1, f.value == 'a' ? 1 : 0, f.value == 'b' ? 1 : 0});
      break;
    case NodeKind::Bracket:
      if (!SumMonomials(e, f.first, out)) return false;
      break;
    default:
      return false;
  }
  if (!f.squared) return true;
  const Monomials once = out;
  return Multiply(once, once, out);
}

// A term multiplied out: its factors' monomials multiplied in order, the term's sign
// on each.
bool TermMonomials(const Expression& e, const ExpressionNode& term, Monomials& out) {
  out.count = 0;
  Push(out, {term.sign == Sign::Minus ? -1 : 1, 0, 0});
  for (NodeIndex i = term.first; i != kNoNode; i = Node(e, i).next) {
    Monomials factor, product;
    if (!FactorMonomials(e, Node(e, i), factor) || !Multiply(out, factor, product)) return false;
    out = product;
  }
  return term.first != kNoNode;
}

bool SumMonomials(const Expression& e, NodeIndex sum, Monomials& out) {
  out.count = 0;
  if (sum == kNoNode || Node(e, sum).first == kNoNode) return false;
  for (NodeIndex i = Node(e, sum).first; i != kNoNode; i = Node(e, i).next) {
    Monomials term;
    if (!TermMonomials(e, Node(e, i), term)) return false;
    for (int k = 0; k < term.count; ++k)
      if (!Push(out, term.m[k])) return false;
  }
  return true;
}

// The monomials with like terms added, in the order they first appear; those that
// cancel are dropped.
Monomials Collected(const Monomials& list) {
  Monomials out;
  for (int i = 0; i < list.count; ++i) {
    int k = 0;
    while (k < out.count &&
           (out.m[k].powerA != list.m[i].powerA || out.m[k].powerB != list.m[i].powerB))
      ++k;
    if (k < out.count) {
      out.m[k].coef += list.m[i].coef;
    } else {
      out.m[out.count++] = list.m[i];
    }
  }
  int kept = 0;
  for (int i = 0; i < out.count; ++i)
    if (out.m[i].coef != 0) out.m[kept++] = out.m[i];
  out.count = kept;
  return out;
}

bool SamePolynomial(const Monomials& x, const Monomials& y) {
  const Monomials cx = Collected(x), cy = Collected(y);
  if (cx.count != cy.count) return false;
  for (int i = 0; i < cx.count; ++i) {
    int k = 0;
    while (k < cy.count && (cy.m[k].powerA != cx.m[i].powerA || cy.m[k].powerB != cx.m[i].powerB))
      ++k;
    if (k == cy.count || cy.m[k].coef != cx.m[i].coef) return false;
  }
  return true;
}

// ---- Writing rewritten steps ----

// A letter's power as the board writes it: "a", "a²", and a higher one as repeated
// factors (a degree-2 pair never needs them).
void AddPower(Expression& e, NodeIndex term, char letter, int power) {
  for (; power >= 2; power -= 2) AddLetter(e, term, FactorJoin::Juxtaposed, letter, true);
  if (power == 1) AddLetter(e, term, FactorJoin::Juxtaposed, letter);
}

// The monomial as a teacher writes a term: "6ab", "- 9b²" between terms, "-6a" at the
// head, a coefficient 1 left out unless the number stands alone.
void AddMonomial(Expression& e, NodeIndex sum, const Monomial& m, bool head, Sign sign,
                 bool spaced) {
  const std::int64_t size = m.coef < 0 ? -m.coef : m.coef;
  const NodeIndex term = AddTerm(e, sum, head && sign == Sign::Plus ? Sign::None : sign, spaced);
  if (size != 1 || (m.powerA == 0 && m.powerB == 0))
    AddNumber(e, term, FactorJoin::Juxtaposed, static_cast<std::int16_t>(size));
  AddPower(e, term, 'a', m.powerA);
  AddPower(e, term, 'b', m.powerB);
}

bool WriteMonomials(const Monomials& list, Expression& e) {
  const NodeIndex sum = StartExpression(e);
  if (list.count == 0) {
    AddNumber(e, AddTerm(e, sum, Sign::None, false), FactorJoin::Juxtaposed, 0);
    return !e.full;
  }
  for (int i = 0; i < list.count; ++i) {
    if (list.m[i].coef > 32767 || list.m[i].coef < -32767) return false;
    const bool head = i == 0;
    AddMonomial(e, sum, list.m[i], head, list.m[i].coef < 0 ? Sign::Minus : Sign::Plus, !head);
  }
  return !e.full;
}

// ---- The rewriting rules ----

bool HasBracket(const Expression& e, const ExpressionNode& term) {
  for (NodeIndex i = term.first; i != kNoNode; i = Node(e, i).next)
    if (Node(e, i).kind == NodeKind::Bracket) return true;
  return false;
}

int CountNumbers(const Expression& e, const ExpressionNode& term) {
  int n = 0;
  for (NodeIndex i = term.first; i != kNoNode; i = Node(e, i).next)
    if (Node(e, i).kind == NodeKind::Number) ++n;
  return n;
}

// A letter written twice in one term ("a.a"), or squared and written again.
bool RepeatsLetter(const Expression& e, const ExpressionNode& term) {
  int a = 0, b = 0;
  for (NodeIndex i = term.first; i != kNoNode; i = Node(e, i).next) {
    const ExpressionNode& f = Node(e, i);
    if (f.kind != NodeKind::Letter) continue;
    (f.value == 'a' ? a : b) += 1;
  }
  return a > 1 || b > 1;
}

// A squared bracket of two or more terms, the square a teacher writes as a product.
bool IsSquaredSum(const Expression& e, const ExpressionNode& f) {
  return f.kind == NodeKind::Bracket && f.squared && Node(e, f.first).first != kNoNode &&
         Node(e, Node(e, f.first).first).next != kNoNode;
}

enum class Rule : std::uint8_t { AsItStands, SquareAsProduct, NumbersMultiplied };

void CopySum(const Expression& from, NodeIndex sum, Expression& to, NodeIndex into, Rule rule);

void CopyFactor(const Expression& from, const ExpressionNode& f, Expression& to, NodeIndex term,
                FactorJoin join, bool squared) {
  switch (f.kind) {
    case NodeKind::Number:
      AddNumber(to, term, join, f.value, squared);
      break;
    case NodeKind::Letter:
      AddLetter(to, term, join, static_cast<char>(f.value), squared);
      break;
    case NodeKind::Bracket:
      CopySum(from, f.first, to, AddBracket(to, term, join, squared), Rule::AsItStands);
      break;
    default:
      break;
  }
}

// A term copied with the rule applied: every squared sum written as the sum times
// itself, or the numbers of a bracket-free term multiplied into one in front of its
// letters (each letter keeping what stands before it: "2.3.a.a" becomes "6.a.a").
void CopyTerm(const Expression& from, const ExpressionNode& term, Expression& to, NodeIndex into,
              Rule rule) {
  const NodeIndex t = AddTerm(to, into, term.sign, term.spaced);
  const bool multiply =
      rule == Rule::NumbersMultiplied && !HasBracket(from, term) && CountNumbers(from, term) > 1;
  if (multiply) {
    std::int64_t product = 1;
    for (NodeIndex i = term.first; i != kNoNode; i = Node(from, i).next) {
      const ExpressionNode& f = Node(from, i);
      if (f.kind == NodeKind::Number) product *= f.squared ? f.value * f.value : f.value;
    }
    AddNumber(to, t, FactorJoin::Juxtaposed, static_cast<std::int16_t>(product));
  }
  for (NodeIndex i = term.first; i != kNoNode; i = Node(from, i).next) {
    const ExpressionNode& f = Node(from, i);
    if (multiply && f.kind == NodeKind::Number) continue;
    if (rule == Rule::SquareAsProduct && IsSquaredSum(from, f)) {
      CopyFactor(from, f, to, t, f.join, false);
      CopyFactor(from, f, to, t, FactorJoin::Dot, false);
    } else {
      CopyFactor(from, f, to, t, f.join, f.squared);
    }
  }
}

void CopySum(const Expression& from, NodeIndex sum, Expression& to, NodeIndex into, Rule rule) {
  if (into == kNoNode) return;
  for (NodeIndex i = Node(from, sum).first; i != kNoNode; i = Node(from, i).next)
    CopyTerm(from, Node(from, i), to, into, rule);
}

bool Copied(const Expression& from, Expression& to, Rule rule) {
  CopySum(from, from.root, to, StartExpression(to), rule);
  return !to.full;
}

// The next step a teacher writes after e, into next; false when e is as far as it goes
// (no bracket, one number and distinct letters in each term, no like terms).
bool NextStep(const Expression& e, Expression& next, bool& failed) {
  failed = false;
  bool squaredSum = false, bracket = false, numbers = false, letters = false;
  for (NodeIndex t = Node(e, e.root).first; t != kNoNode; t = Node(e, t).next) {
    const ExpressionNode& term = Node(e, t);
    for (NodeIndex i = term.first; i != kNoNode; i = Node(e, i).next)
      squaredSum = squaredSum || IsSquaredSum(e, Node(e, i));
    if (HasBracket(e, term)) {
      bracket = true;
    } else {
      numbers = numbers || CountNumbers(e, term) > 1;
      letters = letters || RepeatsLetter(e, term);
    }
  }
  Monomials all;
  if (!SumMonomials(e, e.root, all)) {
    failed = true;
    return false;
  }
  bool done = true;
  if (squaredSum) {
    done = Copied(e, next, Rule::SquareAsProduct);
  } else if (numbers) {
    done = Copied(e, next, Rule::NumbersMultiplied);
  } else if (bracket || letters) {
    done = WriteMonomials(all, next);  // multiplied out, term by term
  } else {
    const Monomials collected = Collected(all);
    if (collected.count == all.count) return false;
    done = WriteMonomials(collected, next);
  }
  failed = !done;
  return done;
}

struct Chain {
  Expression step[kChainSteps];
  int count = 0;
};

// The card's text and every step after it.
bool BuildChain(TextView text, Chain& chain) {
  chain.count = 0;
  if (!ParseExpression(text, chain.step[0])) return false;
  chain.count = 1;
  for (;;) {
    if (chain.count == kChainSteps) return false;
    bool failed = false;
    if (!NextStep(chain.step[chain.count - 1], chain.step[chain.count], failed)) return !failed;
    ++chain.count;
  }
}

// The same expression written another way only in its blanks and dots ("4.a² - 9.b²"
// and "4a² - 9b²", "- 6a" and "-6a"): one step, not two.
bool SameWritingList(const Expression& x, NodeIndex i, const Expression& y, NodeIndex j) {
  for (; i != kNoNode && j != kNoNode; i = x.nodes[i].next, j = y.nodes[j].next) {
    const ExpressionNode& m = x.nodes[i];
    const ExpressionNode& n = y.nodes[j];
    if (m.kind != n.kind || m.sign != n.sign || m.squared != n.squared || m.value != n.value ||
        !SameWritingList(x, m.first, y, n.first))
      return false;
  }
  return i == kNoNode && j == kNoNode;
}

bool SameWriting(const Expression& x, const Expression& y) {
  return SameWritingList(x, x.root, y, y.root);
}

bool Append(PairSteps& steps, const Expression& e) {
  if (steps.count >= kMostPairSteps) return false;
  steps.step[steps.count++] = e;
  return true;
}

}  // namespace

bool BuildPairSteps(TextView first, TextView second, PairSteps& steps) {
  steps.count = 0;
  Chain from, to;
  if (!BuildChain(first, from) || !BuildChain(second, to)) return false;
  // The first step of the first chain that the second reaches, and where it does.
  int i = 0, j = 0;
  for (i = 0; i < from.count; ++i) {
    for (j = 0; j < to.count; ++j)
      if (SameWriting(from.step[i], to.step[j])) break;
    if (j < to.count) break;
  }
  bool ok = true;
  if (i < from.count) {
    // Up to the meeting on the first card's side, then the second chain backwards; a
    // meeting at the second card itself is written as that card.
    for (int k = 0; k < i && ok; ++k) ok = Append(steps, from.step[k]);
    if (j == 0) {
      if (i == 0 && ok) ok = Append(steps, from.step[0]);
      if (ok) ok = Append(steps, to.step[0]);
    } else {
      if (ok) ok = Append(steps, from.step[i]);
      for (int k = j - 1; k >= 0 && ok; --k) ok = Append(steps, to.step[k]);
    }
  } else {
    // Both as far as they go, equal only with their terms in another order.
    Monomials x, y;
    ok = SumMonomials(from.step[from.count - 1], from.step[from.count - 1].root, x) &&
         SumMonomials(to.step[to.count - 1], to.step[to.count - 1].root, y) && SamePolynomial(x, y);
    for (int k = 0; k < from.count && ok; ++k) ok = Append(steps, from.step[k]);
    for (int k = to.count - 1; k >= 0 && ok; --k) ok = Append(steps, to.step[k]);
  }
  if (!ok) steps.count = 0;
  return ok;
}

Text PairStepsText(const PairSteps& steps) {
  Text t;
  for (int k = 0; k < steps.count; ++k) {
    if (k > 0) t.Append(Cp(" = "));
    t.Append(ExpressionText(steps.step[k]));
  }
  return t;
}
