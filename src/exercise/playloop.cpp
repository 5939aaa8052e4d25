// One exercise: a new board, the keys of the player until the 8th pair or Esc, and the
// result.
#include "exercise/playloop.h"

#include <cstddef>
#include <utility>

#include "exercise/board.h"
#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/feedbackarea.h"
#include "exercise/pickrule.h"
#include "exercise/practiceboard.h"
#include "exercise/practicefeedback.h"
#include "exercise/result.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

constexpr std::int16_t kPairsOnBoard = 8;
// Room for this many wrong picks is made before the clock starts; more are kept too.
constexpr std::size_t kWrongPicksReserved = 16;

struct Tone {
  std::uint16_t hz, ms;
};
constexpr Tone kPairTone = {500, 70};
constexpr Tone kWrongTone = {150, 300};

// A practice board shows no clock: its loop sleeps until a key, whatever the ticks
// (about ten days of them, far below where the tick arithmetic would overflow).
constexpr std::uint32_t kTicksOfNoConcern = 1u << 24;

void Play(Tone tone) {
  Sound(tone.hz);
  Delay(tone.ms);
  NoSound();
}

// The next key; for an extended key its scan code too.
PlayKey ReadPlayKey() {
  PlayKey key{ReadKey(), 0};
  if (key.code == kKeyExtended) key.scan = ReadKey();
  return key;
}

void MoveCursor(PlayState& play, Cell to) {
  const Cell from{play.cursorColumn, play.cursorRow};
  if (to == from) return;
  HideCursor(from.column, from.row);
  play.cursorColumn = to.column;
  play.cursorRow = to.row;
  ShowCursor(to.column, to.row);
}

// The second card of a pick: both cards are in their selected look while the tone
// plays, then the pair goes or both are released.
void ShowJudgement(PlayState& play, Cell at, const Pick& pick) {
  MarkSelected(at.column, at.row);
  board.cells[at.column][at.row].state = Selected;
  play.selectedCount = 2;
  if (pick.action == PickAction::Match) {
    Play(kPairTone);
    ClearCell(at.column, at.row);
    ClearCell(pick.partner.column, pick.partner.row);
  } else {
    Play(kWrongTone);
    if (play.practice) {
      // Both stay in their selected look until the next key.
      play.pickMarked = true;
      play.marked[0] = pick.partner;
      play.marked[1] = at;
    } else {
      MarkUnselected(at.column, at.row);
      MarkUnselected(pick.partner.column, pick.partner.row);
    }
  }
  play.selectedCount = 0;
}

// A practice pick's feedback: a wrong pick's counterexample, a pair's steps, from the
// first card picked to the second.
void ShowPickFeedback(Cell first, Cell second, PickAction action) {
  const Card& a = board.cells[first.column][first.row];
  const Card& b = board.cells[second.column][second.row];
  const bool pair = action == PickAction::Match;
  ShowFeedback(pair ? PairFeedback(a, b) : WrongPickFeedback(a, b),
               pair ? FeedbackKind::Pair : FeedbackKind::WrongPick);
}

// The kind a card counts as: on a practice board the kind of its pair, which for a
// kind dealt again is not the kind whose texts it shows.
ExpressionKind CountedKind(const PlayState& play, Cell at) {
  return play.practice ? PracticeKind(at) : board.cells[at.column][at.row].kind;
}

// F3 on a practice board: the hint of the card under the cursor, counted on the panel.
// A cleared cell has none.
void ShowHint(Cell at, ExerciseObserver* observer) {
  if (board.cells[at.column][at.row].state == Matched) return;
  const ExpressionKind kind = PracticeKind(at);
  AddHint();
  ShowFeedback(HintFeedback(kind), FeedbackKind::Hint);
  if (observer) observer->HintShown(board, at, kind);
}

// The key after a practice board's wrong pick first takes both cards' marks off.
void UnmarkWrongPick(PlayState& play) {
  if (!play.pickMarked) return;
  play.pickMarked = false;
  for (const Cell c : play.marked) MarkUnselected(c.column, c.row);
}

void PickCard(PlayState& play, Cell at, const Pick& pick) {
  if (pick.action == PickAction::Mismatch) {
    const Card& first = board.cells[pick.partner.column][pick.partner.row];
    const Card& second = board.cells[at.column][at.row];
    play.wrongPicks.push_back(
        {first.text, CountedKind(play, pick.partner), second.text, CountedKind(play, at)});
  }
  switch (pick.action) {
    case PickAction::Select:
      MarkSelected(at.column, at.row);
      ++play.selectedCount;
      break;
    case PickAction::Release:
      MarkUnselected(at.column, at.row);
      --play.selectedCount;
      break;
    case PickAction::Match:
    case PickAction::Mismatch:
      ShowJudgement(play, at, pick);
      break;
    case PickAction::Nothing:
      return;
  }
  ApplyPick(board, at, pick);
  if (pick.action == PickAction::Match) {
    if (++play.pairsFound == kPairsOnBoard) play.finished = true;
    AddGoodAnswer();
  } else if (pick.action == PickAction::Mismatch) {
    AddWrongAnswer();
  }
  if (play.practice && (pick.action == PickAction::Match || pick.action == PickAction::Mismatch))
    ShowPickFeedback(pick.partner, at, pick.action);
}

}  // namespace

void PlayLoop(PlayState& play, ExerciseObserver* observer, LoopRules rules) {
  play = PlayState{};
  play.practice = rules == LoopRules::Practice;
  play.wrongPicks.reserve(kWrongPicksReserved);
  const PairMap* pairs = play.practice ? &practiceBoard.cells : nullptr;
  ShowCursor(0, 0);
  SetFillStyle(SolidFill, colour::kDarkGreen);  // every Bar of the loop and the panel uses it
  // On a practice board too: the seconds it took are counted, never shown.
  StartClock();

  for (;;) {
    if (!play.practice) UpdateClock();
    // A closed window counts as a key: ReadKey then gives Esc.
    if (!KeyPressed() && !QuitRequested()) {
      // A key, or the tick at which the seconds shown change: nothing else on the
      // screen moves by itself.
      WaitForKeyOrTicks(play.practice ? kTicksOfNoConcern : TicksUntilClockChanges());
      continue;
    }
    const PlayKey key = ReadPlayKey();
    UnmarkWrongPick(play);
    play.lastKey = key.code == kKeyExtended ? key.scan : key.code;
    const Cell at{play.cursorColumn, play.cursorRow};
    const PlayStep step = DecideStep(board, at, key, pairs);
    if (observer) {
      // Told as the key is taken; the tone and the drawing follow as always.
      if (key.code == kKeyExtended) {
        observer->ExtendedKey(board, at, key.scan, CurrentFigures());
      } else if (key.code == kKeyEnter || key.code == kKeySpace) {
        observer->Picked(board, at, step.pick, play.pairsFound);
      }
    }
    MoveCursor(play, step.cursor);
    if (play.practice && key.code == kKeyExtended && key.scan == kScanF3) ShowHint(at, observer);
    PickCard(play, at, step.pick);
    if (step.leave || play.finished) break;
  }
}

ExerciseResult TakeResult(PlayState& play) {
  return {play.finished, CurrentFigures(), std::move(play.wrongPicks), play.practice};
}

ExerciseResult PlayExercise(const ExerciseOptions& options) {
  ExerciseObserver* const observer = options.observer;
  GenerateBoard();
  if (observer) observer->BoardDealt(board);
  PlayState play;
  PlayLoop(play, observer);
  StopClock();
  const ExerciseResult result = TakeResult(play);
  // Before the result screen: a class log's row is written even if the game is cut
  // off there.
  if (observer) observer->Ended(result);
  ShowExerciseResult(play, result, options.startName, observer);
  return result;
}

ExerciseResult PlayPractice(const ExerciseOptions& options, KindMask allowed, const DueKinds& due) {
  ExerciseObserver* const observer = options.observer;
  DealPracticeBoard(allowed, due);
  if (observer) observer->PracticeDealt(board);
  PlayState play;
  PlayLoop(play, observer, LoopRules::Practice);
  StopClock();
  const ExerciseResult result = TakeResult(play);
  if (observer) observer->Ended(result);
  ShowPracticeResult(play, result, observer);
  return result;
}
