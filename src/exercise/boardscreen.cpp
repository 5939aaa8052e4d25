// The exercise screen and the marks of the play loop.
#include "exercise/boardscreen.h"

#include "exercise/card.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace {

// Cells are 157 pixels apart across and 80 down; 9 pixels of background lie between.
constexpr int kColumnPitch = 157;
constexpr int kRowPitch = 80;

Rect Offset(std::int16_t column, std::int16_t row, int left, int top, int right, int bottom) {
  const int x = kColumnPitch * column;
  const int y = kRowPitch * row;
  return {static_cast<std::int16_t>(left + x), static_cast<std::int16_t>(top + y),
          static_cast<std::int16_t>(right + x), static_cast<std::int16_t>(bottom + y)};
}

void FrameRect(const Rect& r) { Rectangle(r.x1, r.y1, r.x2, r.y2); }

void RedrawText(std::int16_t column, std::int16_t row) {
  const Text& text = board.cells[column][row].text;
  const TextOrigin origin = CardTextOrigin(column, row, text.length);
  DrawFontText(origin.x, origin.y, text);
}

}  // namespace

Rect CardCell(std::int16_t column, std::int16_t row) {
  return Offset(column, row, 10, 60, 157, 130);
}

Rect CursorFrame(std::int16_t column, std::int16_t row) {
  return Offset(column, row, 8, 58, 159, 132);
}

Rect SelectionFrame(std::int16_t column, std::int16_t row) {
  return Offset(column, row, 11, 61, 156, 129);
}

namespace {

constexpr Text kPracticeLine = Cp("Gyakorlás: nincs időmérés. F3: súgó, ESC: vége.");
constexpr std::int16_t kPracticeLineX = 30;
constexpr std::int16_t kPracticeLineY = 38;
// On a practice board a tap on its line asks for the hint, as F3 does: a touch screen
// has no F3.
bool hintLineOffered = false;

// The background, the 16 empty cells and the instruction line.
void DrawCellsAndTask() {
  ClearDevice();
  SetFillStyle(SolidFill, colour::kDarkGreen);
  Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);

  SetColor(colour::kMidGreen);
  SetFillStyle(SolidFill, colour::kTeal);
  for (std::int16_t column = 0; column < kBoardColumns; ++column) {
    for (std::int16_t row = 0; row < kBoardRows; ++row) {
      const Rect cell = CardCell(column, row);
      Bar(cell.x1, cell.y1, cell.x2, cell.y2);
      FrameRect(cell);
    }
  }

  SetColor(colour::kOrange);
  DrawShadowText(30, 20, Cp("Keresd meg azokat a párokat, amelyek egyenlők egymással."));
}

}  // namespace

void DrawBoardScreen() {
  hintLineOffered = false;
  DrawCellsAndTask();
  DrawScorePanel();
}

void DrawPracticeBoardScreen() {
  hintLineOffered = true;
  DrawCellsAndTask();
  DrawShadowText(kPracticeLineX, kPracticeLineY, kPracticeLine);
  DrawPracticePanel();
}

void ShowCursor(std::int16_t column, std::int16_t row) {
  SetColor(colour::kWhite);
  FrameRect(CursorFrame(column, row));
  OfferCardsToPointer(column, row);
}

// A card's keys are the arrows that lead the cursor to it, then Enter: a tap is the
// same play as those keys. They depend on the cursor, so they follow it.
void OfferCardsToPointer(std::int16_t cursorColumn, std::int16_t cursorRow) {
  WithdrawPointerAreas();
  for (std::int16_t column = 0; column < kBoardColumns; ++column) {
    for (std::int16_t row = 0; row < kBoardRows; ++row) {
      std::uint8_t keys[kMaxPointerKeys];
      int n = 0;
      const auto step = [&](int count, std::uint8_t scanCode) {
        for (int i = 0; i < count; ++i) {
          keys[n++] = kKeyExtended;
          keys[n++] = scanCode;
        }
      };
      step(column - cursorColumn, kScanRight);
      step(cursorColumn - column, kScanLeft);
      step(row - cursorRow, kScanDown);
      step(cursorRow - row, kScanUp);
      keys[n++] = kKeyEnter;
      const Rect cell = CardCell(column, row);
      OfferPointerArea(cell.x1, cell.y1, cell.x2, cell.y2, keys, n);
    }
  }
  if (hintLineOffered) {
    static constexpr std::uint8_t kHintKeys[] = {kKeyExtended, kScanF3};
    OfferPointerArea(kPracticeLineX, kPracticeLineY,
                     static_cast<std::int16_t>(kPracticeLineX + 8 * kPracticeLine.length - 1),
                     static_cast<std::int16_t>(kPracticeLineY + 15), kHintKeys, 2);
  }
}

void HideCursor(std::int16_t column, std::int16_t row) {
  SetColor(colour::kDarkGreen);
  FrameRect(CursorFrame(column, row));
}

void MarkSelected(std::int16_t column, std::int16_t row) {
  SetColor(colour::kYellow);
  FrameRect(SelectionFrame(column, row));
  RedrawText(column, row);
}

// The frame is erased in the background colour, not the cell fill: the ring it leaves
// is the look of a released card.
void MarkUnselected(std::int16_t column, std::int16_t row) {
  SetColor(colour::kDarkGreen);
  FrameRect(SelectionFrame(column, row));
  SetColor(colour::kPaleYellow);
  RedrawText(column, row);
}

void ClearCell(std::int16_t column, std::int16_t row) {
  const Rect cell = CardCell(column, row);
  Bar(cell.x1, cell.y1, cell.x2, cell.y2);
}
