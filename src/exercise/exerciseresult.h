// An exercise as it ended, as one value: what the result screen, the hall of fame and
// whoever watches the play take from it.
#pragma once

#include <vector>

#include "exercise/card.h"
#include "exercise/panelfigures.h"
#include "gfx/text/countedstring.h"

// Two cards picked together that were not a pair, in the order they were picked: their
// texts as the board showed them and their kinds.
struct WrongPick {
  Text firstText;
  ExpressionKind firstKind = 0;
  Text secondText;
  ExpressionKind secondKind = 0;
};

struct ExerciseResult {
  bool solved = false;   // all 8 pairs found; false when given up with Esc
  PanelFigures figures;  // as the panel had them when the clock stopped
  std::vector<WrongPick> wrongPicks;
  bool practice = false;  // a practice board: no clock shown, never in the hall of fame
};
