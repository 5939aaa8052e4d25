// The elapsed-time clock on the periodic timer and the live numbers of the panel.
#include "exercise/stats.h"

#include <cstdint>
#include <limits>

#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "platform/platform.h"

ExerciseStats exerciseStats;

namespace {

constexpr std::uint8_t kTimerVector = 0x1C;
// A second of this clock is 18 ticks of the ~18.2 Hz timer.
constexpr std::int16_t kTicksPerSecond = 18;
constexpr std::int16_t kCounterMax = std::numeric_limits<std::int16_t>::max();

// Numbers end on the label's final "0": x 222..229 on the left, 476..483 on the right.
constexpr int kLeftNumberEnd = 230;
constexpr int kRightNumberEnd = 484;
constexpr int kUpperLine = 410;
constexpr int kLowerLine = 430;
constexpr int kGlyphRows = 16;

TimerHandler savedTimerHandler = nullptr;

int Width(const Text& text) { return 8 * text.length; }

// Erases the old number (its cells plus one pixel column each side and one row below)
// and draws the new one right-aligned at the same end.
void RedrawNumber(int end, int y, std::int16_t oldValue, std::int16_t newValue,
                  std::uint8_t colour) {
  SetFillStyle(SolidFill, colour::kDarkGreen);
  Bar(static_cast<std::int16_t>(end - 1 - Width(IntText(oldValue))), static_cast<std::int16_t>(y),
      static_cast<std::int16_t>(end), static_cast<std::int16_t>(y + kGlyphRows));
  const Text text = IntText(newValue);
  SetColor(colour);
  DrawShadowText(static_cast<std::int16_t>(end - Width(text)), static_cast<std::int16_t>(y), text);
}

// Counters stop at the largest 16-bit value instead of turning negative.
std::int16_t Incremented(std::int16_t n) {
  return n < kCounterMax ? static_cast<std::int16_t>(n + 1) : n;
}

// The labels of the answers and of the percent, each ending in the "0" that its live
// number later replaces; the counters start again at 0. Leaves the colour at orange.
void DrawAnswerLabels() {
  SetColor(colour::kGreen);
  DrawShadowText(30, kUpperLine, Cp("Jó válaszok száma:      0"));
  SetColor(colour::kRed);
  DrawShadowText(30, kLowerLine, Cp("Rossz válaszok száma:   0"));
  SetColor(colour::kOrange);
  DrawShadowText(340, kUpperLine, Cp("Eredményesség:   0 %"));
  exerciseStats.goodAnswers = 0;
  exerciseStats.wrongAnswers = 0;
  exerciseStats.hints = 0;
}

}  // namespace

std::int16_t SuccessPercent(std::int16_t good, std::int16_t wrong) {
  const std::int32_t total = static_cast<std::int32_t>(good) + wrong;
  if (total <= 0) return 0;
  return static_cast<std::int16_t>((200 * static_cast<std::int32_t>(good) + total) / (2 * total));
}

PanelFigures CurrentFigures() {
  const ExerciseStats& s = exerciseStats;
  return {s.goodAnswers, s.wrongAnswers, SuccessPercent(s.goodAnswers, s.wrongAnswers), s.seconds,
          s.hints};
}

void DrawScorePanel() {
  DrawAnswerLabels();
  DrawShadowText(340, kLowerLine, Cp("Idő:             0 mp"));
}

void DrawPracticePanel() {
  DrawAnswerLabels();
  // Its "0" stands where the time's does.
  DrawShadowText(340, kLowerLine, Cp("Súgók száma:     0"));
}

// Runs at every tick: two counters and nothing else.
void TimerTick() {
  ExerciseStats& s = exerciseStats;
  if (++s.ticks >= kTicksPerSecond) {
    s.ticks = 0;
    s.seconds = Incremented(s.seconds);
  }
}

void StartClock() {
  exerciseStats.ticks = 0;
  exerciseStats.seconds = 0;
  exerciseStats.shownSeconds = 0;
  GetIntVec(kTimerVector, savedTimerHandler);
  SetIntVec(kTimerVector, TimerTick);
}

void StopClock() { SetIntVec(kTimerVector, savedTimerHandler); }

void UpdateClock() {
  ExerciseStats& s = exerciseStats;
  if (s.seconds == s.shownSeconds) return;
  const std::int16_t old = s.shownSeconds;
  s.shownSeconds = s.seconds;  // read once: the drawn number is the remembered one
  RedrawNumber(kRightNumberEnd, kLowerLine, old, s.shownSeconds, colour::kOrange);
}

std::uint32_t TicksUntilClockChanges() {
  return static_cast<std::uint32_t>(kTicksPerSecond - exerciseStats.ticks);
}

void AddGoodAnswer() {
  ExerciseStats& s = exerciseStats;
  const std::int16_t old = s.goodAnswers;
  s.goodAnswers = Incremented(old);
  RedrawNumber(kLeftNumberEnd, kUpperLine, old, s.goodAnswers, colour::kGreen);
  ShowSuccessPercent();
}

void AddWrongAnswer() {
  ExerciseStats& s = exerciseStats;
  const std::int16_t old = s.wrongAnswers;
  s.wrongAnswers = Incremented(old);
  RedrawNumber(kLeftNumberEnd, kLowerLine, old, s.wrongAnswers, colour::kRed);
  ShowSuccessPercent();
}

void AddHint() {
  ExerciseStats& s = exerciseStats;
  const std::int16_t old = s.hints;
  s.hints = Incremented(old);
  RedrawNumber(kRightNumberEnd, kLowerLine, old, s.hints, colour::kOrange);
}

void ShowSuccessPercent() {
  // One box for every width: "100" fills it exactly.
  SetFillStyle(SolidFill, colour::kDarkGreen);
  Bar(459, kUpperLine, kRightNumberEnd, kUpperLine + kGlyphRows);
  const Text text = IntText(SuccessPercent(exerciseStats.goodAnswers, exerciseStats.wrongAnswers));
  SetColor(colour::kOrange);
  DrawShadowText(static_cast<std::int16_t>(kRightNumberEnd - Width(text)), kUpperLine, text);
}
