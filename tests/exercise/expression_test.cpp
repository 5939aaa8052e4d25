// The card model: every catalogue text comes from its tree byte for byte, reads back
// into the same tree, and has its identity's value; the reader takes only what a tree
// writes; values are exact or refused; the counterexample search follows the order
// it is given.
#include "exercise/expression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "support/catalogue.h"

namespace {

// The test's own picture of a tree, so that a fault in SameExpression cannot hide one
// in the reader: a sum is {terms}, a term its sign ("-", "+", "_" when spaced) and
// [factors], a factor its join ("." or ":" for " . "), then a number, a letter or a
// (sum), and "^" when squared.
std::string Shape(const Expression& e, NodeIndex sum) {
  if (sum == kNoNode) return "?";
  std::string s = "{";
  for (NodeIndex t = e.nodes[sum].first; t != kNoNode; t = e.nodes[t].next) {
    const ExpressionNode& term = e.nodes[t];
    if (t != e.nodes[sum].first) s += ' ';
    if (term.sign == Sign::Minus) s += '-';
    if (term.sign == Sign::Plus) s += '+';
    if (term.spaced) s += '_';
    s += '[';
    for (NodeIndex f = term.first; f != kNoNode; f = e.nodes[f].next) {
      const ExpressionNode& n = e.nodes[f];
      if (f != term.first) s += ' ';
      if (n.join == FactorJoin::Dot) s += '.';
      if (n.join == FactorJoin::SpacedDot) s += ':';
      if (n.kind == NodeKind::Number) s += std::to_string(n.value);
      if (n.kind == NodeKind::Letter) s += static_cast<char>(n.value);
      if (n.kind == NodeKind::Bracket) s += "(" + Shape(e, n.first) + ")";
      if (n.squared) s += '^';
    }
    s += ']';
  }
  return s + "}";
}
std::string Shape(const Expression& e) { return Shape(e, e.root); }

struct ModelCase {
  int kind, form, p, q, r, outerRoll;
  char draw;  // 'R' one RandomReal, 'k' one RandomInt(3), '-' none
  double value;
  const char* text;
  const char* shape;  // "" where the table of texts shows nothing new
};

// The worked examples of the catalogue and its odd forms, every kind in both forms and
// every random branch, with the tree of each new layout.
const ModelCase kCases[] = {
    {1, 1, 1, 1, 1, 1, '-', 0, "a²-b²", "{[a^] -[b^]}"},
    {1, 2, 1, 1, 1, 1, '-', 0, "(a-b).(a+b)", "{[({[a] -[b]}) .({[a] +[b]})]}"},
    {2, 1, 1, 1, 1, 1, '-', 0, "(a-b)²", "{[({[a] -[b]})^]}"},
    {2, 2, 1, 1, 1, 1, 'R', 0.49, "a² - 2ab + b²", "{[a^] -_[2 a b] +_[b^]}"},
    {2, 2, 1, 1, 1, 1, 'R', 0.5, "(a-b).(a-b)", ""},
    {3, 1, 1, 1, 1, 1, '-', 0, "a²", "{[a^]}"},
    {3, 2, 1, 1, 1, 1, '-', 0, "a.a", "{[a .a]}"},
    {4, 1, 1, 1, 1, 1, '-', 0, "(a+b)²", ""},
    {4, 2, 1, 1, 1, 1, 'R', 0.0, "a² + 2ab + b²", ""},
    {4, 2, 1, 1, 1, 1, 'R', 0.99, "(a+b).(a+b)", ""},
    {5, 1, 2, 3, 1, 1, '-', 0, "4.a² - 9.b²", "{[4 .a^] -_[9 .b^]}"},
    {5, 2, 2, 3, 1, 1, '-', 0, "(2a-3b).(2a+3b)", "{[({[2 a] -[3 b]}) .({[2 a] +[3 b]})]}"},
    {5, 1, 1, 3, 1, 1, '-', 0, "a² - 9.b²", "{[a^] -_[9 .b^]}"},
    {5, 2, 1, 3, 1, 1, '-', 0, "(a-3b).(a+3b)", ""},
    {5, 1, 3, 1, 1, 1, '-', 0, "9.a² - b²", "{[9 .a^] -_[b^]}"},
    {5, 2, 3, 1, 1, 1, '-', 0, "(3a-b).(3a+b)", ""},
    {6, 1, 1, 2, 1, 1, '-', 0, "(a-2b)²", ""},
    {6, 2, 1, 2, 1, 1, 'R', 0.69, "a² - 4.ab + 4b²", "{[a^] -_[4 .a b] +_[4 b^]}"},
    {6, 2, 1, 2, 1, 1, 'R', 0.7, "(a-2b).(a-2b)", ""},
    {6, 1, 4, 1, 1, 1, '-', 0, "(4a-b)²", "{[({[4 a] -[b]})^]}"},
    {6, 2, 4, 1, 1, 1, 'R', 0.0, "(4a-b).(4a-b)", ""},
    {6, 2, 3, 3, 1, 1, 'R', 0.1, "9a² - 18.ab + 9b²", ""},
    {7, 1, 2, 3, 1, 1, '-', 0, "(2a+3b)²", ""},
    {7, 2, 2, 3, 1, 1, 'R', 0.1, "4a² + 12.ab + 9b²", "{[4 a^] +_[12 .a b] +_[9 b^]}"},
    {7, 2, 2, 3, 1, 1, 'R', 0.9, "(2a+3b).(2a+3b)", ""},
    {7, 2, 1, 9, 1, 1, 'R', 0.1, "(a+9b).(a+9b)", ""},
    {8, 1, 2, 3, 1, 1, '-', 0, "6.a²", "{[6 .a^]}"},
    {8, 2, 2, 3, 1, 1, 'k', 0, "2.3.a.a", "{[2 .3 .a .a]}"},
    {8, 2, 2, 3, 1, 1, 'k', 1, "6.a.a", "{[6 .a .a]}"},
    {8, 2, 2, 3, 1, 1, 'k', 2, "2.3.a²", "{[2 .3 .a^]}"},
    {8, 1, 1, 3, 1, 1, '-', 0, "3.a²", ""},
    {8, 2, 1, 3, 1, 1, 'k', 0, "3.a.a", ""},
    {8, 2, 1, 3, 1, 1, 'k', 1, "3.a.a", ""},
    {8, 2, 1, 3, 1, 1, 'k', 2, "3.a.a", ""},
    {8, 2, 4, 1, 1, 1, 'k', 2, "4.a.a", ""},
    {9, 1, 1, 1, 1, 1, '-', 0, "a . (a+b)", "{[a :({[a] +[b]})]}"},
    {9, 2, 1, 1, 1, 1, '-', 0, "a² + ab", "{[a^] +_[a b]}"},
    {10, 1, 1, 1, 1, 1, '-', 0, "a . (a-b)", ""},
    {10, 2, 1, 1, 1, 1, '-', 0, "a² - ab", ""},
    {11, 1, 1, 1, 1, 1, '-', 0, "-a . (a+b)", "{-[a :({[a] +[b]})]}"},
    {11, 2, 1, 1, 1, 1, '-', 0, "- a² - ab", "{-_[a^] -_[a b]}"},
    {12, 1, 1, 1, 1, 1, '-', 0, "-a . (a-b)", ""},
    {12, 2, 1, 1, 1, 1, '-', 0, "- a² + ab", ""},
    {13, 1, 3, 2, 5, 7, '-', 0, "3 . (2a+5b)", "{[3 :({[2 a] +[5 b]})]}"},
    {13, 2, 3, 2, 5, 7, '-', 0, "6a + 15b", "{[6 a] +_[15 b]}"},
    {13, 1, 3, 2, 5, 2, '-', 0, "3a . (2a+5b)", "{[3 a :({[2 a] +[5 b]})]}"},
    {13, 2, 3, 2, 5, 2, '-', 0, "6a² + 15ab", "{[6 a^] +_[15 a b]}"},
    {13, 1, 1, 2, 5, 7, '-', 0, "a . (2a+5b)", ""},
    {13, 2, 1, 2, 5, 7, '-', 0, "2a² + 5ab", ""},
    {13, 1, 2, 1, 1, 6, '-', 0, "2 . (a+b)", ""},
    {13, 2, 2, 1, 1, 6, '-', 0, "2a + 2b", ""},
    {13, 1, 2, 1, 1, 5, '-', 0, "2a . (a+b)", ""},
    {14, 1, 3, 2, 5, 7, '-', 0, "3 . (2a-5b)", ""},
    {14, 2, 3, 2, 5, 7, '-', 0, "6a - 15b", ""},
    {14, 1, 3, 2, 5, 2, '-', 0, "3a . (2a-5b)", ""},
    {14, 2, 3, 2, 5, 2, '-', 0, "6a² - 15ab", ""},
    {15, 1, 3, 2, 5, 7, '-', 0, "-3 . (2a+5b)", "{-[3 :({[2 a] +[5 b]})]}"},
    {15, 2, 3, 2, 5, 7, '-', 0, "- 6a - 15b", "{-_[6 a] -_[15 b]}"},
    {15, 1, 3, 2, 5, 2, '-', 0, "-3a . (2a+5b)", ""},
    {15, 2, 3, 2, 5, 2, '-', 0, "- 6a² - 15ab", ""},
    {15, 1, 1, 3, 2, 9, '-', 0, "-a . (3a+2b)", ""},
    {15, 2, 1, 3, 2, 9, '-', 0, "- 3a² - 2ab", ""},
    {16, 1, 3, 2, 5, 7, '-', 0, "-3 . (2a-5b)", ""},
    {16, 2, 3, 2, 5, 7, '-', 0, "- 6a + 15b", ""},
    {16, 1, 3, 2, 5, 2, '-', 0, "-3a . (2a-5b)", ""},
    {16, 2, 3, 2, 5, 2, '-', 0, "- 6a² + 15ab", ""},
    {16, 1, 9, 2, 8, 3, '-', 0, "-9a . (2a-8b)", ""},
    {16, 2, 9, 2, 8, 3, '-', 0, "- 18a² + 72ab", ""},
};

constexpr std::int64_t kPoints[][2] = {{0, 0}, {1, 2}, {-3, 5}, {7, -11}, {1000003, -999983}};

TEST(CardModel, EveryCatalogueFormIsItsTreeWrittenAndReadBack) {
  for (const ModelCase& c : kCases) {
    SCOPED_TRACE(c.text);
    ScriptedDraws draws;
    if (c.draw == 'R') draws.Real(c.value);
    if (c.draw == 'k') draws.Int(3, static_cast<std::int16_t>(c.value));
    Expression built;
    {
      ScopedRandomSource use(&draws);
      CatalogueExpression(static_cast<std::int16_t>(c.kind), static_cast<std::int16_t>(c.form),
                          static_cast<std::int16_t>(c.p), static_cast<std::int16_t>(c.q),
                          static_cast<std::int16_t>(c.r), static_cast<std::int16_t>(c.outerRoll),
                          built);
    }
    EXPECT_EQ(draws.Used(), draws.Listed());
    EXPECT_TRUE(draws.Mismatches().empty());
    EXPECT_FALSE(built.full);
    const Text text = ExpressionText(built);
    EXPECT_EQ(Utf8(text), c.text);
    if (c.shape[0] != '\0') {
      EXPECT_EQ(Shape(built), c.shape);
    }

    Expression parsed;
    ASSERT_TRUE(ParseExpression(text, parsed));
    EXPECT_TRUE(SameExpression(parsed, built));
    EXPECT_EQ(Shape(parsed), Shape(built));
    EXPECT_EQ(Utf8(ExpressionText(parsed)), c.text);

    const Coefficients coefficients = {c.p, c.q, c.r, c.outerRoll};
    for (const auto& pt : kPoints) {
      std::int64_t value = 0;
      ASSERT_TRUE(ExpressionValue(built, pt[0], pt[1], value));
      EXPECT_EQ(value, IdentityValue(c.kind, coefficients, pt[0], pt[1]))
          << "a = " << pt[0] << ", b = " << pt[1];
    }
  }
}

// Every text a board can deal, each random branch: read back into a tree that writes
// the same bytes and has the identity's value.
TEST(CardModel, EveryDealtTextReadsBackIntoATreeOfItsValue) {
  const auto everyCoefficient = [](int kind) {
    std::vector<Coefficients> sets;
    for (int p = 1; p <= 9; ++p)
      for (int q = 1; q <= 9; ++q) {
        if (p * q < 2) continue;
        for (int r = 1; r <= (kind >= 13 ? 9 : 1); ++r)
          for (int outerRoll : {5, 6}) sets.push_back({p, q, r, outerRoll});
      }
    return sets;
  };
  int checked = 0;
  ForEachCatalogueText(
      everyCoefficient, [&](int kind, int, const Coefficients& c, const Card& card) {
        SCOPED_TRACE(Utf8(card.text));
        Expression e;
        ASSERT_TRUE(ParseExpression(card.text, e));
        ASSERT_EQ(Utf8(ExpressionText(e)), Utf8(card.text));
        for (const auto& pt : kPoints) {
          std::int64_t value = 0;
          ASSERT_TRUE(ExpressionValue(e, pt[0], pt[1], value));
          ASSERT_EQ(value, IdentityValue(kind, c, pt[0], pt[1])) << "a = " << pt[0];
        }
        ++checked;
      });
  EXPECT_GT(checked, 10000);
}

TEST(CardModel, TheReaderTakesExactlyTheLayoutsATreeWrites) {
  // Shapes no card shows, still what a tree writes: read back byte for byte.
  for (const char* text : {"+a", "+ a", "2(a+b)", "(a+b)(a-b)", "a²b", "((a))²", "0", "32767",
                           "(-a+b)", "a-b+a-b", "- (a)"}) {
    Expression e;
    ASSERT_TRUE(ParseExpression(CpRuntime(text), e)) << text;
    EXPECT_EQ(Utf8(ExpressionText(e)), text);
  }
  // Blanks only inside " + ", " - ", " . " and after a leading sign; a number after a
  // factor needs its dot; no leading zeros; "²" at once and once.
  for (const char* text :
       {"",    " ",    " a",   "a ",  "a  - b",  "a -b", "a- b", "a +b",  "a . b .",
        "2 3", "a2",   "(a)2", "a ²", "a²²",     "07",   "00",   "32768", "(a",
        "a)",  "()",   "x",    "A",   "a..b",    "a .b", ". a",  "-",     "- ",
        "--a", "- -a", "+-a",  "a+",  "a . . b", "( a)", "(a )", "a·b",   "²"}) {
    Expression e;
    EXPECT_FALSE(ParseExpression(CpRuntime(text), e)) << text;
  }
}

// The hints' general forms, side by side: their letters and "·" read into the tree
// (the dot written back as "."), while the cards' own letters are not theirs.
TEST(CardModel, TheGeneralFormReaderTakesTheHintsLetters) {
  const struct {
    const char *text, *shape;
  } cases[] = {
      {"(px-qy)(px+qy)", "{[({[p x] -[q y]}) ({[p x] +[q y]})]}"},
      {"p²x² - 2pqxy + q²y²", "{[p^ x^] -_[2 p q x y] +_[q^ y^]}"},
      {"px·qx", "{[p x .q x]}"},
      {"-px(qx+ry)", "{-[p x ({[q x] +[r y]})]}"},
  };
  for (const auto& c : cases) {
    Expression e;
    ASSERT_TRUE(ParseGeneralForm(CpRuntime(c.text), e)) << c.text;
    EXPECT_EQ(Shape(e), c.shape) << c.text;
    std::int64_t value;
    EXPECT_FALSE(ExpressionValue(e, 1, 2, value)) << c.text;
  }
  for (const char* text : {"a", "(x+b)", "x = y", "z", "x ·y", "x;y"}) {
    Expression e;
    EXPECT_FALSE(ParseGeneralForm(CpRuntime(text), e)) << text;
  }
}

TEST(CardModel, SameExpressionSeesTheLayout) {
  const auto same = [](const char* x, const char* y) {
    Expression ex, ey;
    EXPECT_TRUE(ParseExpression(CpRuntime(x), ex)) << x;
    EXPECT_TRUE(ParseExpression(CpRuntime(y), ey)) << y;
    return SameExpression(ex, ey);
  };
  EXPECT_TRUE(same("a² - 2ab + b²", "a² - 2ab + b²"));
  EXPECT_FALSE(same("a - b", "a-b"));
  EXPECT_FALSE(same("- a", "-a"));
  EXPECT_FALSE(same("a.a", "a . a"));
  EXPECT_FALSE(same("2a", "2.a"));
  EXPECT_FALSE(same("a²", "a"));
  EXPECT_FALSE(same("(a)", "a"));
  EXPECT_FALSE(same("a+b", "a+b+a"));
  EXPECT_FALSE(same("2ab", "2a"));
  EXPECT_FALSE(same("12", "13"));
}

// The steps between two forms are trees of the same kind, built part by part.
TEST(CardModel, StepsBuiltByHandWriteTheirTextAndKeepTheValue) {
  // (2a-3b).(2a+3b) = 4a² + 6ab - 6ab - 9b²
  Expression step;
  const NodeIndex sum = StartExpression(step);
  const auto monomial = [&](Sign sign, std::int16_t n, const char* letters, bool squared) {
    const NodeIndex term = AddTerm(step, sum, sign, true);
    AddNumber(step, term, FactorJoin::Juxtaposed, n);
    for (const char* c = letters; *c; ++c)
      AddLetter(step, term, FactorJoin::Juxtaposed, *c, squared && c[1] == '\0');
  };
  monomial(Sign::None, 4, "a", true);
  monomial(Sign::Plus, 6, "ab", false);
  monomial(Sign::Minus, 6, "ab", false);
  monomial(Sign::Minus, 9, "b", true);
  EXPECT_EQ(Utf8(ExpressionText(step)), "4a² + 6ab - 6ab - 9b²");
  for (const auto& pt : kPoints) {
    std::int64_t value = 0;
    ASSERT_TRUE(ExpressionValue(step, pt[0], pt[1], value));
    EXPECT_EQ(value, (2 * pt[0] - 3 * pt[1]) * (2 * pt[0] + 3 * pt[1]));
  }

  // -6a - 15b: a tight sign at the head, spaced signs after it. A later term given no
  // sign is written with its plus; a term's first factor stands without its join.
  Expression e;
  const NodeIndex root = StartExpression(e);
  const NodeIndex head = AddTerm(e, root, Sign::Minus, false);
  AddNumber(e, head, FactorJoin::SpacedDot, 6);
  AddLetter(e, head, FactorJoin::Juxtaposed, 'a');
  const NodeIndex tail = AddTerm(e, root, Sign::Minus, true);
  AddNumber(e, tail, FactorJoin::Juxtaposed, 15);
  AddLetter(e, tail, FactorJoin::Juxtaposed, 'b');
  AddLetter(e, AddTerm(e, root, Sign::None, false), FactorJoin::Dot, 'a');
  EXPECT_EQ(Utf8(ExpressionText(e)), "-6a - 15b+a");
  Expression back;
  ASSERT_TRUE(ParseExpression(ExpressionText(e), back));
  EXPECT_TRUE(SameExpression(back, e));
}

TEST(CardModel, AnExpressionOutOfNodesIsMarkedFullAndHasNoValue) {
  Expression e;
  const NodeIndex term = AddTerm(e, StartExpression(e), Sign::None, false);
  for (int i = 0; i < kExpressionNodes; ++i) AddLetter(e, term, FactorJoin::Dot, 'a');
  EXPECT_TRUE(e.full);
  std::int64_t value = 0;
  EXPECT_FALSE(ExpressionValue(e, 1, 1, value));
  EXPECT_EQ(AddLetter(e, term, FactorJoin::Dot, 'b'), kNoNode);

  // A text of more factors than nodes is not read.
  Text text = CpRuntime("a");
  for (int i = 0; i < 100; ++i) text.Append(CpRuntime(".a"));
  EXPECT_FALSE(ParseExpression(text, e));
}

TEST(CardModel, ValuesAreExactOrRefusedBeyondSixtyFourBits) {
  const auto value = [](const char* text, std::int64_t a, std::int64_t b, std::int64_t& v) {
    Expression e;
    EXPECT_TRUE(ParseExpression(CpRuntime(text), e)) << text;
    return ExpressionValue(e, a, b, v);
  };
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t v = 0;
  EXPECT_TRUE(value("a²", 3037000499, 0, v));
  EXPECT_EQ(v, 9223372030926249001);
  EXPECT_FALSE(value("a²", 3037000500, 0, v));
  EXPECT_FALSE(value("a.a.a", 1 << 22, 0, v));
  EXPECT_FALSE(value("(a+b)²", 1LL << 31, 1LL << 31, v));
  EXPECT_TRUE(value("a-b", kMax, 0, v));
  EXPECT_FALSE(value("a+b", kMax, 1, v));
  EXPECT_FALSE(value("a-b", kMin, 1, v));
  EXPECT_FALSE(value("-a", kMin, 0, v));
  EXPECT_TRUE(value("-a", kMax, 0, v));
  EXPECT_EQ(v, -kMax);
  EXPECT_TRUE(value("32767.32767.32767.32767", 0, 0, v));
  EXPECT_EQ(v, 32767LL * 32767 * 32767 * 32767);
}

TEST(CardModel, TheCounterexampleIsTheFirstCandidateWhereTheValuesDiffer) {
  const auto parse = [](const char* text) {
    Expression e;
    EXPECT_TRUE(ParseExpression(CpRuntime(text), e)) << text;
    return e;
  };
  // An order by the larger of a and b, then by their sum, with a ≠ b.
  const WholePoint order[] = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}};
  Counterexample c;
  ASSERT_TRUE(FindCounterexample(parse("(a+b)²"), parse("a² + b²"), order, c));
  EXPECT_EQ(c.a, 1);
  EXPECT_EQ(c.b, 2);
  EXPECT_EQ(c.first, 9);
  EXPECT_EQ(c.second, 5);
  // Equal at (1, 2): the next candidate tells them apart.
  ASSERT_TRUE(FindCounterexample(parse("(a+b)²"), parse("9.a²"), order, c));
  EXPECT_EQ(c.a, 2);
  EXPECT_EQ(c.b, 1);
  EXPECT_EQ(c.second, 36);
  // Another order, another first difference.
  const WholePoint reversed[] = {{3, 2}, {1, 2}};
  ASSERT_TRUE(FindCounterexample(parse("(a+b)²"), parse("a² + b²"), reversed, c));
  EXPECT_EQ(c.a, 3);
  EXPECT_EQ(c.first, 25);
  // One identity's two forms agree everywhere.
  EXPECT_FALSE(FindCounterexample(parse("2.3.a²"), parse("6.a.a"), order, c));
  // A value beyond 64 bits at a candidate tried ends the search.
  const WholePoint huge[] = {{1, 1}, {1 << 22, 1}, {2, 1}};
  EXPECT_FALSE(FindCounterexample(parse("a.a.a"), parse("a"), huge, c));
  EXPECT_TRUE(FindCounterexample(parse("a.a"), parse("a"), huge, c));
  EXPECT_EQ(c.a, 1 << 22);
}

}  // namespace
