// The identity behind each card kind, written three ways: as the class report writes
// it, as the teacher's practice file lists it, and as the practice hint names it to
// the pupil, with its textbook name and its general form in x and y.
#pragma once

#include <string_view>

#include "gfx/text/countedstring.h"

inline constexpr int kKindCount = 16;

// "(a−b)(a+b) = a² − b²": the class report's text, UTF-8; "" outside 1..16.
std::string_view ReportIdentity(int kind);

// "(a-b)(a+b) = a² - b²": the line of the practice file after the kind's number, UTF-8
// with the keyboard's minus, so that it reads the same in any editor; "" outside 1..16.
std::string_view PlanIdentity(int kind);

// The Hungarian name the textbooks give the identity ("két tag összegének négyzete";
// "kiemelés" for an outer factor times a binomial) and its general form in x and y,
// with p, q, r where the kind has coefficients ("(x+y)² = x² + 2xy + y²"), in
// code-page bytes; empty outside 1..16.
const Text& IdentityName(int kind);
const Text& GeneralForm(int kind);

// The hint for a card of the kind: "két tag összegének négyzete: (x+y)² = x² + 2xy + y²".
// Every hint fits one line of the 80-column screen.
const Text& IdentityHint(int kind);
inline constexpr int kHintColumns = 80;
