// The empty board screen, the cursor, the selection marks and the cleared cell,
// pixel for pixel.
#include "exercise/boardscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/board.h"
#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/random.h"
#include "exercise/stats.h"
#include "support/harness.h"

namespace {

// Checks the drawing of the board screen by counting colours along frames and by comparing whole
// screens pixel by pixel. Most cases generate a board from a fixed seed, copy the screen, make one
// drawing call or a pair of them, and then look at what differs. The rectangles come from the same
// functions the drawing is checked against, so their literal coordinates are pinned first. The
// board, the counts and the screen are shared state, which is why each case draws or generates its
// own board before measuring.
class BoardScreen : public GraphicsTest {
 protected:
  // Copies the screen, one byte per pixel in rows of kScreenWidth, so later drawing can't alter
  // it; pixel (x, y) is at y * kScreenWidth + x.
  std::vector<std::uint8_t> Snapshot() const {
    return {FrameBuffer(), FrameBuffer() + kScreenWidth * kScreenHeight};
  }
  // The sides leave out the top and bottom rows, so each corner counts once and a full frame gives
  // exactly OutlineLength.
  int Outline(const Rect& r, std::uint8_t c) const {
    return CountColour(r.x1, r.y1, r.x2, r.y1, c) + CountColour(r.x1, r.y2, r.x2, r.y2, c) +
           CountColour(r.x1, r.y1 + 1, r.x1, r.y2 - 1, c) +
           CountColour(r.x2, r.y1 + 1, r.x2, r.y2 - 1, c);
  }
  static int OutlineLength(const Rect& r) { return 2 * (r.x2 - r.x1 + 1) + 2 * (r.y2 - r.y1 - 1); }
  // The bounds test comes first because x == r.x1 alone would also match pixels above and below
  // the frame.
  static bool OnOutline(const Rect& r, int x, int y) {
    const bool inside = x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
    return inside && (x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2);
  }
};

// The three sizes differ: a cell is 148 by 71, the cursor frame 152 by 75 and the selection frame
// 146 by 69.
TEST_F(BoardScreen, RectanglesOfEveryPosition) {
  const Rect cell = CardCell(2, 3);
  EXPECT_EQ(cell.x1, 324);
  EXPECT_EQ(cell.y1, 300);
  EXPECT_EQ(cell.x2, 471);
  EXPECT_EQ(cell.y2, 370);
  const Rect cursor = CursorFrame(3, 1);
  EXPECT_EQ(cursor.x1, 479);
  EXPECT_EQ(cursor.y1, 138);
  EXPECT_EQ(cursor.x2, 630);
  EXPECT_EQ(cursor.y2, 212);
  const Rect selection = SelectionFrame(0, 0);
  EXPECT_EQ(selection.x1, 11);
  EXPECT_EQ(selection.y1, 61);
  EXPECT_EQ(selection.x2, 156);
  EXPECT_EQ(selection.y2, 129);
}

// The rest of the board screen, pixel for pixel, is the golden frame "board_start"
// (tests/wholeprogram/golden_test.cpp): there the cards carry their texts and the
// cursor stands at the top left.
TEST_F(BoardScreen, EmptyScreenHasPlainCellsNoCursorAndZeroCounts) {
  // Nonzero counts beforehand, so the zeros below can only come from DrawBoardScreen.
  exerciseStats.goodAnswers = 3;
  exerciseStats.wrongAnswers = 4;
  DrawBoardScreen();
  EXPECT_EQ(exerciseStats.goodAnswers, 0);
  EXPECT_EQ(exerciseStats.wrongAnswers, 0);
  EXPECT_EQ(GetColor(), 5);

  for (std::int16_t c = 0; c < 4; ++c) {
    for (std::int16_t r = 0; r < 4; ++r) {
      SCOPED_TRACE("cell " + std::to_string(c) + ", " + std::to_string(r));
      const Rect cell = CardCell(c, r);
      EXPECT_EQ(CountColour(cell.x1 + 1, cell.y1 + 1, cell.x2 - 1, cell.y2 - 1, 2), 146 * 69);
      const Rect frame = CursorFrame(c, r);  // the ring around a cell is background
      EXPECT_EQ(Outline(frame, 1), OutlineLength(frame));
      // The ring one pixel further in is two pixels shorter on each of its four sides, hence 8
      // less.
      EXPECT_EQ(
          Outline(
              {static_cast<std::int16_t>(frame.x1 + 1), static_cast<std::int16_t>(frame.y1 + 1),
               static_cast<std::int16_t>(frame.x2 - 1), static_cast<std::int16_t>(frame.y2 - 1)},
              1),
          OutlineLength(frame) - 8);
    }
  }
}

TEST_F(BoardScreen, CursorFrameIsWhiteAndLeavesNoTraceWhenMovedAway) {
  SeedRandom(5);
  GenerateBoard();
  // One copy serves all sixteen positions, since each HideCursor must bring the screen back to it.
  const std::vector<std::uint8_t> before = Snapshot();
  for (std::int16_t c = 0; c < 4; ++c) {
    for (std::int16_t r = 0; r < 4; ++r) {
      ShowCursor(c, r);
      const Rect frame = CursorFrame(c, r);
      EXPECT_EQ(Outline(frame, 15), OutlineLength(frame));
      EXPECT_EQ(OutlineLength(frame), 2 * 152 + 2 * 73);
      HideCursor(c, r);
      EXPECT_TRUE(Snapshot() == before) << "cursor at " << c << ", " << r;
    }
  }
}

TEST_F(BoardScreen, SelectedCardHasAYellowFrameAndYellowGlyphsBesideItsDarkEdge) {
  SeedRandom(8);
  GenerateBoard();
  const std::vector<std::uint8_t> before = Snapshot();
  const Card& card = board.cells[2][1];
  const TextOrigin o = CardTextOrigin(2, 1, card.text.length);
  MarkSelected(2, 1);
  const Rect frame = SelectionFrame(2, 1);
  EXPECT_EQ(Outline(frame, 14), OutlineLength(frame));
  EXPECT_TRUE(ShowsText(o.x, o.y, card.text, 14, 2));
  // The dark edge of the first drawing stays; only frame and glyphs changed.
  const std::vector<std::uint8_t> after = Snapshot();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint8_t b = before[y * kScreenWidth + x], a = after[y * kScreenWidth + x];
      if (a == b) continue;
      ASSERT_EQ(a, 14) << x << ", " << y;
      // A changed pixel off the frame must have had colour 3, the glyphs' colour before selection.
      ASSERT_TRUE(OnOutline(frame, x, y) || b == 3) << x << ", " << y;
    }
  }
}

TEST_F(BoardScreen, ReleasedCardKeepsARingOfBackgroundInsideItsBorder) {
  SeedRandom(8);
  GenerateBoard();
  const std::vector<std::uint8_t> before = Snapshot();
  MarkSelected(0, 3);
  MarkUnselected(0, 3);
  const Rect frame = SelectionFrame(0, 3);
  const std::vector<std::uint8_t> after = Snapshot();
  int changed = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (after[y * kScreenWidth + x] == before[y * kScreenWidth + x]) continue;
      ++changed;
      EXPECT_TRUE(OnOutline(frame, x, y)) << x << ", " << y;
      EXPECT_EQ(after[y * kScreenWidth + x], 1);
    }
  }
  // With every changed pixel on the outline, an equal count means the whole outline changed and
  // nothing else did, glyphs included.
  EXPECT_EQ(changed, OutlineLength(frame));
  const Card& card = board.cells[0][3];
  const TextOrigin o = CardTextOrigin(0, 3, card.text.length);
  EXPECT_TRUE(ShowsText(o.x, o.y, card.text, 3, 2));
}

TEST_F(BoardScreen, ClearedCellIsBackgroundAndTheCursorAroundItStays) {
  SeedRandom(3);
  GenerateBoard();
  ShowCursor(1, 1);
  MarkSelected(1, 1);
  SetFillStyle(SolidFill, 1);
  ClearCell(1, 1);
  const Rect cell = CardCell(1, 1);
  // The full cell is counted, border included, so the selection frame inside it must be gone too.
  EXPECT_EQ(CountColour(cell.x1, cell.y1, cell.x2, cell.y2, 1), 148 * 71);
  const Rect frame = CursorFrame(1, 1);
  EXPECT_EQ(Outline(frame, 15), OutlineLength(frame));
  const Rect neighbour = CardCell(2, 1);
  // The next column's border is still whole, so the clearing didn't spill over.
  EXPECT_EQ(Outline(neighbour, 7), 2 * 148 + 2 * 69);
}

}  // namespace
