// The board screen: cells, instruction line, panel labels, and the cursor and
// selection marks of the play loop.
#pragma once

#include <cstdint>

struct Rect {
  std::int16_t x1, y1, x2, y2;
};

Rect CardCell(std::int16_t column, std::int16_t row);
Rect CursorFrame(std::int16_t column, std::int16_t row);
Rect SelectionFrame(std::int16_t column, std::int16_t row);

void DrawBoardScreen();
// The same screen for a practice board: a second instruction line under the first,
// and the panel with the hints where the time would be.
void DrawPracticeBoardScreen();
// Also offers the cards to the pointer, as seen from the cursor's new place.
void ShowCursor(std::int16_t column, std::int16_t row);
void OfferCardsToPointer(std::int16_t cursorColumn, std::int16_t cursorRow);
void HideCursor(std::int16_t column, std::int16_t row);
void MarkSelected(std::int16_t column, std::int16_t row);
void MarkUnselected(std::int16_t column, std::int16_t row);
void ClearCell(std::int16_t column, std::int16_t row);
