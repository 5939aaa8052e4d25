/*
 * Turns a kind number from 1 to 16 into fixed texts: its identity in two spellings, its Hungarian
 * name, its general form and a one-line hint. The tables run in parallel, with kind k at index
 * k-1, so their order must follow the kinds that CatalogueExpression builds. The hints are joined
 * from the names and forms at compile time, and nothing here changes at run time. A kind outside
 * the range gives an empty text.
 */
#include "exercise/identities.h"

#include <array>

namespace {

// Kinds 13..16 hold two identities, since OuterFactor in card.cpp puts either a bare number or a
// multiple of a before the bracket.
constexpr std::string_view kReport[kKindCount] = {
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

// A teacher edits this file in Notepad and types '-', never '−'.
constexpr std::string_view kPlan[kKindCount] = {
    "(a-b)(a+b) = a² - b²",
    "(a-b)² = a² - 2ab + b²",
    "a · a = a²",
    "(a+b)² = a² + 2ab + b²",
    "(pa-qb)(pa+qb) = p²a² - q²b²",
    "(pa-qb)² = p²a² - 2pq·ab + q²b²",
    "(pa+qb)² = p²a² + 2pq·ab + q²b²",
    "pa · qa = pq·a²",
    "a(a+b) = a² + ab",
    "a(a-b) = a² - ab",
    "-a(a+b) = -a² - ab",
    "-a(a-b) = -a² + ab",
    "p(qa+rb) = pq·a + pr·b; pa(qa+rb) = pq·a² + pr·ab",
    "p(qa-rb) = pq·a - pr·b; pa(qa-rb) = pq·a² - pr·ab",
    "-p(qa+rb) = -pq·a - pr·b; -pa(qa+rb) = -pq·a² - pr·ab",
    "-p(qa-rb) = -pq·a + pr·b; -pa(qa-rb) = -pq·a² + pr·ab",
};

// Names shared by several kinds: a plain identity and its version with coefficients, such as 2 and
// 6, have the same one.
constexpr Text kSumSquare = Cp("két tag összegének négyzete");
constexpr Text kDifferenceSquare = Cp("két tag különbségének négyzete");
constexpr Text kSumTimesDifference = Cp("két tag összegének és különbségének szorzata");
constexpr Text kFactorOut = Cp("kiemelés");

constexpr Text kNames[kKindCount] = {
    kSumTimesDifference,
    kDifferenceSquare,
    Cp("négyzetre emelés"),
    kSumSquare,
    kSumTimesDifference,
    kDifferenceSquare,
    kSumSquare,
    Cp("egytagú kifejezések szorzata"),
    kFactorOut,
    kFactorOut,
    kFactorOut,
    kFactorOut,
    kFactorOut,
    kFactorOut,
    kFactorOut,
    kFactorOut,
};

// In the order the cards write their factors ("(a-b).(a+b)"), with the code page's
// middle dot where a textbook writes one.
constexpr Text kForms[kKindCount] = {
    Cp("(x-y)(x+y) = x² - y²"),
    Cp("(x-y)² = x² - 2xy + y²"),
    Cp("x·x = x²"),
    Cp("(x+y)² = x² + 2xy + y²"),
    Cp("(px-qy)(px+qy) = p²x² - q²y²"),
    Cp("(px-qy)² = p²x² - 2pqxy + q²y²"),
    Cp("(px+qy)² = p²x² + 2pqxy + q²y²"),
    Cp("px·qx = pqx²"),
    Cp("x(x+y) = x² + xy"),
    Cp("x(x-y) = x² - xy"),
    Cp("-x(x+y) = -x² - xy"),
    Cp("-x(x-y) = -x² + xy"),
    Cp("p(qx+ry) = pqx + pry; px(qx+ry) = pqx² + prxy"),
    Cp("p(qx-ry) = pqx - pry; px(qx-ry) = pqx² - prxy"),
    Cp("-p(qx+ry) = -pqx - pry; -px(qx+ry) = -pqx² - prxy"),
    Cp("-p(qx-ry) = -pqx + pry; -px(qx-ry) = -pqx² + prxy"),
};

// Joins name and form as "name: form".
consteval std::array<Text, kKindCount> Hints() {
  std::array<Text, kKindCount> hints{};
  for (int k = 0; k < kKindCount; ++k) {
    hints[k].Append(kNames[k]);
    hints[k].Append(Cp(": "));
    hints[k].Append(kForms[k]);
    // A throw reached during constant evaluation is a compile error, so a name or form made too
    // long stops the build.
    if (hints[k].length > kHintColumns) throw "a hint wider than the screen";
  }
  return hints;
}

constexpr std::array<Text, kKindCount> kHints = Hints();

// The accessors return references, so the empty answer must be an object that outlives the call.
constexpr Text kNone{};

// Kinds count from 1; the 0 that a fresh WrongPick carries is out of range.
bool InRange(int kind) { return kind >= 1 && kind <= kKindCount; }

}  // namespace

std::string_view ReportIdentity(int kind) { return InRange(kind) ? kReport[kind - 1] : ""; }

std::string_view PlanIdentity(int kind) { return InRange(kind) ? kPlan[kind - 1] : ""; }

const Text& IdentityName(int kind) { return InRange(kind) ? kNames[kind - 1] : kNone; }

// The text is the whole identity, for kinds 13..16 two of them with "; " between. ParseGeneralForm
// reads one side only, so it must be split there and at " = " first.
const Text& GeneralForm(int kind) { return InRange(kind) ? kForms[kind - 1] : kNone; }

const Text& IdentityHint(int kind) { return InRange(kind) ? kHints[kind - 1] : kNone; }
