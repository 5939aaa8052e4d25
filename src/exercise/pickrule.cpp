/*
 * Turns a key into a step, and a pick into new card states, without reading keys or drawing.
 * DecideStep sends an extended key to the cursor and any other to DecidePick, which only reads the
 * board; ApplyPick then needs the same cursor the pick was decided for. A pick's first card is
 * remembered only by its Selected state.
 */
#include "exercise/pickrule.h"

#include "platform/keys.h"

Cell CursorAfterArrow(Cell cursor, std::uint8_t scanCode) {
  int column = cursor.column;
  int row = cursor.row;
  switch (scanCode) {
    case kScanUp:
      --row;
      break;
    case kScanDown:
      ++row;
      break;
    case kScanLeft:
      --column;
      break;
    case kScanRight:
      ++column;
      break;
    default:
      return cursor;
  }
  // Left from column 0 gives -1, so the old cursor is returned: no wrap to the other side.
  if (column < 0 || column >= kBoardColumns || row < 0 || row >= kBoardRows) return cursor;
  return {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
}

Pick DecidePick(const Board& board, Cell cursor, std::uint8_t key, const PairMap* pairs) {
  if (key != kKeyEnter && key != kKeySpace) return {};
  const Card& card = board.cells[cursor.column][cursor.row];
  // Must come before the search below, which would otherwise find this very card and match it with
  // itself.
  if (card.state == Selected) return {PickAction::Release};
  if (card.state != Open) return {};
  for (std::int16_t c = 0; c < kBoardColumns; ++c) {
    for (std::int16_t r = 0; r < kBoardRows; ++r) {
      const Card& other = board.cells[c][r];
      if (other.state != Selected) continue;
      // If pairs 0 and 3 both show kind 5, a card of each is a Match by kind but a Mismatch by
      // `pairs`.
      const bool pair = pairs ? pairs->pair[c][r] == pairs->pair[cursor.column][cursor.row]
                              : other.kind == card.kind;
      return {pair ? PickAction::Match : PickAction::Mismatch, {c, r}};
    }
  }
  return {PickAction::Select};
}

void ApplyPick(Board& board, Cell cursor, const Pick& pick) {
  Card& card = board.cells[cursor.column][cursor.row];
  switch (pick.action) {
    case PickAction::Select:
      card.state = Selected;
      break;
    case PickAction::Release:
      card.state = Open;
      break;
    case PickAction::Match:
      card.state = Matched;
      board.cells[pick.partner.column][pick.partner.row].state = Matched;
      break;
    case PickAction::Mismatch:
      card.state = Open;
      board.cells[pick.partner.column][pick.partner.row].state = Open;
      break;
    case PickAction::Nothing:
      break;
  }
}

PlayStep DecideStep(const Board& board, Cell cursor, PlayKey key, const PairMap* pairs) {
  // Esc is no pick key, so its pick stays Nothing.
  PlayStep step{cursor, {}, key.code == kKeyEsc};
  if (key.code == kKeyExtended)
    step.cursor = CursorAfterArrow(cursor, key.scan);
  else
    step.pick = DecidePick(board, cursor, key.code, pairs);
  return step;
}
