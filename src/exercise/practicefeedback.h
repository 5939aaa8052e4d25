// What the practice board's feedback area says after a pick and on F3: why a wrong
// pick's two cards differ (the smallest whole values at which they do), how a right
// pair's cards become one another (the steps), and the hint of a card's identity;
// laid out as the lines the area shows.
#pragma once

#include <cstdint>

#include "exercise/card.h"
#include "exercise/expression.h"
#include "gfx/text/countedstring.h"

// The area holds two lines of the 8x16 font, from x 8 inside the 640-pixel frame.
constexpr int kFeedbackColumns = 78;
constexpr int kFeedbackLineCount = 2;

struct FeedbackLines {
  Text line[kFeedbackLineCount];
  std::uint8_t count = 0;
};

// A text as the area's lines, broken only between whole pieces, as a teacher would:
// after ", ", ": " or "; ", before " = " (the next line starts with "="), after it
// (the line ends with "="), or before a " + " or " - " between two terms (the next line
// starts with the sign); the blank at the break is dropped. Of the breaks that fit,
// the strongest kind in that order from the first, and then the latest. Everything
// the practice board can show fits two lines; a longer text keeps the lines that fit.
FeedbackLines WrapFeedback(TextView text);

// The smallest positive whole a ≠ b at which the two texts differ: smallest by the
// larger of a and b, then by a + b, then a < b first; the values in exact integer
// arithmetic. False when the texts are not read by the card model or never differ.
bool SmallestCounterexample(TextView first, TextView second, Counterexample& found);

// "Nem egyenlők: ha a = 1 és b = 2, akkor (a+b)² = 9, de a² + b² = 5."
Text CounterexampleText(TextView first, TextView second, const Counterexample& found);

// A wrong pick, the first picked card first: the counterexample; no lines when the
// two cards do not differ.
FeedbackLines WrongPickFeedback(const Card& first, const Card& second);

// A right pair, the first picked card first: the steps from its text to the other's;
// no lines when the texts are not one polynomial.
FeedbackLines PairFeedback(const Card& first, const Card& second);

// F3 on a card of the kind: its identity's name and general form.
FeedbackLines HintFeedback(int kind);
