// The elapsed-time clock and the score panel of the exercise.
#pragma once

#include <cstdint>

#include "exercise/panelfigures.h"
#include "gfx/text/countedstring.h"

struct ExerciseStats {
  std::int16_t goodAnswers = 0;
  std::int16_t wrongAnswers = 0;
  std::int16_t ticks = 0;    // timer ticks since the last whole second, 0..17
  std::int16_t seconds = 0;  // whole seconds since StartClock
  std::int16_t shownSeconds = 0;
  std::int16_t hints = 0;  // hints asked for on a practice board
};

extern ExerciseStats exerciseStats;

// 100 * good / (good + wrong), rounded halves up; 0 while good + wrong is 0.
std::int16_t SuccessPercent(std::int16_t good, std::int16_t wrong);

// The panel's figures as they stand: the answers, their percent, the seconds counted,
// the hints.
PanelFigures CurrentFigures();

// The panel's labels with their zeros; the answer counters start again at 0.
void DrawScorePanel();
// A practice board's panel: the hints in place of the time, no time shown; the
// answers and the hints start again at 0.
void DrawPracticePanel();
void TimerTick();
void StartClock();
void StopClock();
void UpdateClock();
// Timer ticks from now until the seconds counted next change: the earliest moment at
// which UpdateClock has something new to draw.
std::uint32_t TicksUntilClockChanges();
void AddGoodAnswer();
void AddWrongAnswer();
// One more hint, redrawn where the time's number would stand.
void AddHint();
void ShowSuccessPercent();
