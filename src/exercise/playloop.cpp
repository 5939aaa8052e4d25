// One exercise: a new board, the keys of the player until the 8th pair or Esc, and the
// result.
#include "exercise/playloop.h"

#include <cstddef>
#include <utility>

#include "exercise/board.h"
#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/pickrule.h"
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
    MarkUnselected(at.column, at.row);
    MarkUnselected(pick.partner.column, pick.partner.row);
  }
  play.selectedCount = 0;
}

void PickCard(PlayState& play, Cell at, const Pick& pick) {
  if (pick.action == PickAction::Mismatch) {
    const Card& first = board.cells[pick.partner.column][pick.partner.row];
    const Card& second = board.cells[at.column][at.row];
    play.wrongPicks.push_back({first.text, first.kind, second.text, second.kind});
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
}

}  // namespace

void PlayLoop(PlayState& play, ExerciseObserver* observer) {
  play = PlayState{};
  play.wrongPicks.reserve(kWrongPicksReserved);
  ShowCursor(0, 0);
  SetFillStyle(SolidFill, colour::kDarkGreen);  // every Bar of the loop and the panel uses it
  StartClock();

  for (;;) {
    UpdateClock();
    // A closed window counts as a key: ReadKey then gives Esc.
    if (!KeyPressed() && !QuitRequested()) {
      // A key, or the tick at which the seconds shown change: nothing else on the
      // screen moves by itself.
      WaitForKeyOrTicks(TicksUntilClockChanges());
      continue;
    }
    const PlayKey key = ReadPlayKey();
    play.lastKey = key.code == kKeyExtended ? key.scan : key.code;
    const Cell at{play.cursorColumn, play.cursorRow};
    const PlayStep step = DecideStep(board, at, key);
    if (observer) {
      // Told as the key is taken; the tone and the drawing follow as always.
      if (key.code == kKeyExtended) {
        observer->ExtendedKey(board, at, key.scan, CurrentFigures());
      } else if (key.code == kKeyEnter || key.code == kKeySpace) {
        observer->Picked(board, at, step.pick, play.pairsFound);
      }
    }
    MoveCursor(play, step.cursor);
    PickCard(play, at, step.pick);
    if (step.leave || play.finished) break;
  }
}

ExerciseResult TakeResult(PlayState& play) {
  return {play.finished, CurrentFigures(), std::move(play.wrongPicks)};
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
