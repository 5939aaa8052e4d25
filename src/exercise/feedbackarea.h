// The feedback area of a practice board: two lines of text between the cards and the
// panel, which say why two cards differ, how a pair's one form becomes the other, or
// the identity of a card. The texts come made and wrapped; this only draws them.
#pragma once

#include <cstdint>

#include "exercise/practicefeedback.h"

// Lines at y 376 and 392 from x 8: under the cursor frames of the last row (which end
// at y 372), above the panel (y 410). The lines come made (practicefeedback.h).
inline constexpr std::int16_t kFeedbackX = 8;
inline constexpr std::int16_t kFeedbackY[kFeedbackLineCount] = {376, 392};

// What the lines are about, which sets their colour.
enum class FeedbackKind : std::uint8_t {
  Hint,       // F3: the identity of the card under the cursor
  WrongPick,  // why the two cards picked differ
  Pair,       // how the pair's one form becomes the other
};

// The area cleared with the background colour, then the lines in the kind's colour.
void ShowFeedback(const FeedbackLines& lines, FeedbackKind kind);
