// One exercise: a new board, the keys of the player until the 8th pair or Esc, and the
// result.
#include "exercise/playloop.h"

#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/result.h"
#include "exercise/stats.h"
#include "gfx/keys.h"
#include "gfx/platform.h"
#include "shell/shell.h"

namespace {

constexpr std::uint8_t kBackground = 1;
constexpr std::int16_t kPairsOnBoard = 8;

Card& CardAt(std::int16_t column, std::int16_t row) { return board.cells[column][row]; }

void MoveCursor(PlayState& play, int dColumn, int dRow) {
  const int column = play.cursorColumn + dColumn;
  const int row = play.cursorRow + dRow;
  if (column < 0 || column >= kBoardColumns || row < 0 || row >= kBoardRows) return;
  HideCursor(play.cursorColumn, play.cursorRow);
  play.cursorColumn = static_cast<std::int16_t>(column);
  play.cursorRow = static_cast<std::int16_t>(row);
  ShowCursor(play.cursorColumn, play.cursorRow);
}

void ApplyArrow(PlayState& play, std::uint8_t scanCode) {
  switch (scanCode) {
    case kScanUp:
      MoveCursor(play, 0, -1);
      break;
    case kScanDown:
      MoveCursor(play, 0, 1);
      break;
    case kScanLeft:
      MoveCursor(play, -1, 0);
      break;
    case kScanRight:
      MoveCursor(play, 1, 0);
      break;
    default:
      break;  // other extended keys do nothing
  }
}

// Both cards are still in their selected look while the tone plays.
void Judge(PlayState& play) {
  const std::int16_t column = play.cursorColumn;
  const std::int16_t row = play.cursorRow;
  std::int16_t partnerColumn = -1, partnerRow = -1;
  for (std::int16_t c = 0; c < kBoardColumns && partnerColumn < 0; ++c) {
    for (std::int16_t r = 0; r < kBoardRows; ++r) {
      if (CardAt(c, r).state == Selected && (c != column || r != row)) {
        partnerColumn = c;
        partnerRow = r;
        break;
      }
    }
  }
  if (partnerColumn < 0) return;  // cannot happen while selectedCount is kept right

  Card& card = CardAt(column, row);
  Card& partner = CardAt(partnerColumn, partnerRow);
  if (card.kind == partner.kind) {
    Sound(500);
    Delay(70);
    NoSound();
    ClearCell(column, row);
    card.state = Matched;
    ClearCell(partnerColumn, partnerRow);
    partner.state = Matched;
    play.selectedCount = 0;
    ++play.pairsFound;
    if (play.pairsFound == kPairsOnBoard) play.finished = true;
    AddGoodAnswer();
  } else {
    Sound(150);
    Delay(300);
    NoSound();
    MarkUnselected(column, row);
    MarkUnselected(partnerColumn, partnerRow);
    card.state = Open;
    partner.state = Open;
    play.selectedCount = 0;
    AddWrongAnswer();
  }
}

void Pick(PlayState& play) {
  Card& card = CardAt(play.cursorColumn, play.cursorRow);
  switch (card.state) {
    case Open:
      MarkSelected(play.cursorColumn, play.cursorRow);
      card.state = Selected;
      ++play.selectedCount;
      if (play.selectedCount == 2) Judge(play);
      break;
    case Selected:
      MarkUnselected(play.cursorColumn, play.cursorRow);
      card.state = Open;
      --play.selectedCount;
      break;
    default:
      break;  // a matched cell is empty
  }
}

}  // namespace

void PlayLoop(PlayState& play) {
  play = PlayState{};
  ShowCursor(0, 0);
  SetFillStyle(SolidFill, kBackground);  // every Bar of the loop and the panel uses it
  StartClock();

  for (;;) {
    UpdateClock();
    // A closed window counts as a key: ReadKey then gives Esc.
    if (!KeyPressed() && !QuitRequested()) {
      WaitForKeyOrTick();  // a key or the next tick, whichever comes first
      continue;
    }
    const std::uint8_t key = ReadKey();
    lastKey = key;
    if (key == kKeyExtended) {
      lastKey = ReadKey();
      ApplyArrow(play, lastKey);
    } else if (key == kKeyEnter || key == kKeySpace) {
      Pick(play);
    }
    if (key == kKeyEsc || play.finished) break;
  }
}

void PlayExercise() {
  GenerateBoard();
  PlayState play;
  PlayLoop(play);
  StopClock();
  ShowExerciseResult(play);
}
