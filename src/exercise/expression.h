// A card's expression as the card shows it: a sum of signed terms, each a product of
// factors (a number, a or b, a bracketed sum), any factor squared. The tree keeps the
// layout of the shown text (" - " or "-", "." or " . " or nothing between factors), so
// the text, the spoken reading and the value at whole a and b all come from one
// structure, and the one parser here reads a shown text back into it.
//
// The nodes live in a fixed array inside the expression and point at each other by
// index: building, reading and evaluating allocate nothing.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/text/countedstring.h"

using NodeIndex = std::uint8_t;
constexpr NodeIndex kNoNode = 0xFF;
// A card text needs at most 18 nodes; the rest is room for longer texts and the
// steps between two forms.
constexpr int kExpressionNodes = 64;

enum class NodeKind : std::uint8_t {
  Sum,      // its terms, in order (at least one)
  Term,     // its factors, in order (at least one), with the term's sign
  Number,   // a whole number 0..32767
  Letter,   // a or b
  Bracket,  // "(" its sum ")"
};

// The sign written before a term. Only the first term of a sum stands without one.
enum class Sign : std::uint8_t { None, Plus, Minus };

// What stands between a factor and the factor before it: nothing ("2ab", "3(a+b)"),
// "." ("2.3.a.a") or " . " ("3 . (2a+5b)"). A term's first factor is Juxtaposed.
enum class FactorJoin : std::uint8_t { Juxtaposed, Dot, SpacedDot };

struct ExpressionNode {
  NodeKind kind = NodeKind::Number;
  Sign sign = Sign::None;  // a term's
  // A term's sign between blanks (" - "); on the first term a blank after it ("- a²").
  bool spaced = false;
  FactorJoin join = FactorJoin::Juxtaposed;  // a factor's
  bool squared = false;                      // a factor with "²" after it
  std::int16_t value = 0;                    // a number's value, a letter's character
  NodeIndex first = kNoNode;  // a sum's first term, a term's first factor, a bracket's sum
  NodeIndex next = kNoNode;   // the next term of the same sum, the next factor of the term
};

struct Expression {
  ExpressionNode nodes[kExpressionNodes];
  std::uint8_t count = 0;
  NodeIndex root = kNoNode;  // the whole expression's sum
  bool full = false;         // a node did not fit: the expression is incomplete
};

// ---- Building, part by part -----------------------------------------------------
// Each call appends to what it is given and returns the new node, or kNoNode (and marks
// the expression full) when no node is left. Passing kNoNode on is harmless.

// Starts the expression afresh with an empty sum as its root and returns the root.
NodeIndex StartExpression(Expression& e);
// A term appended to a sum. The first term takes Sign::None or Sign::Minus, the others
// Plus or Minus; `spaced` writes the sign between blanks (" + "; at the head "- ").
NodeIndex AddTerm(Expression& e, NodeIndex sum, Sign sign, bool spaced);
// Factors appended to a term, `join` telling what stands before them (ignored for the
// first factor of a term).
NodeIndex AddNumber(Expression& e, NodeIndex term, FactorJoin join, std::int16_t value,
                    bool squared = false);
NodeIndex AddLetter(Expression& e, NodeIndex term, FactorJoin join, char letter,
                    bool squared = false);
// A bracket with an empty sum inside; returns that sum, to which the terms go.
NodeIndex AddBracket(Expression& e, NodeIndex term, FactorJoin join, bool squared = false);

// ---- What the expression gives ------------------------------------------------

// The text as the card shows it, in code-page bytes.
Text ExpressionText(const Expression& e);

// Reads a shown text back: true when the text is exactly what some expression writes
// (then ExpressionText gives the same bytes), false for any other text.
bool ParseExpression(TextView text, Expression& e);

// Reads one side of an identity's general form as the hints write it ("(px-qy)²",
// "pqx² + prxy"): the letters x and y and the coefficient letters p, q and r, with
// "·" as a dot. For reading it aloud: such an expression has no value.
bool ParseGeneralForm(TextView text, Expression& e);

// The value at whole a and b in exact 64-bit arithmetic; false when a step leaves the
// range or the expression is incomplete.
bool ExpressionValue(const Expression& e, std::int64_t a, std::int64_t b, std::int64_t& value);

// The same tree, layout included, wherever the nodes lie in the arrays.
bool SameExpression(const Expression& x, const Expression& y);

// ---- Values that tell two expressions apart -------------------------------------

struct WholePoint {
  int a = 0, b = 0;
};

struct Counterexample {
  int a = 0, b = 0;
  std::int64_t first = 0, second = 0;  // the two expressions' values there
};

// The first of the candidates, in their order, at which the two values differ. False
// when they agree at every candidate, or a value cannot be worked out at one tried.
bool FindCounterexample(const Expression& first, const Expression& second,
                        std::span<const WholePoint> candidates, Counterexample& found);
