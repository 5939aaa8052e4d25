// The play loop's step as one transition table: board states, cursor and key give the
// pick (nothing, select, release, match or mismatch with the partner), the board after
// it, where the cursor stands, and whether the loop ends.
#include "exercise/pickrule.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/play.h"

namespace {

// Checks DecideStep and ApplyPick on plain boards, without screen, clock or random numbers. Check
// turns the state strings of a Case into a Board with BoardOf, lets DecideStep judge the key,
// carries out the resulting pick with ApplyPick and compares action, partner, cursor, leave flag
// and the board as written by Shown. The single test runs the hand-written rows first and then
// loops over the remaining key and scan codes, so that together they cover the full range of both
// bytes. Each case builds its own board, so the order of the cases does not matter.
constexpr std::uint8_t kEnter = 13, kSpace = 32, kEsc = 27, kExtended = 0;
// Scan codes, which count only after a key code of 0. The same numbers as plain key codes are
// ordinary characters, 72 being 'H', and the key loop at the end expects them to do nothing.
constexpr std::uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

// The kinds of the table's board, rows as they are shown; each kind's two cards are
// one above the other:
//   1 3 5 7
//   1 3 5 7
//   2 4 6 8
//   2 4 6 8
// States are written the same way: '.' open, 'S' selected, 'M' matched.
using States = std::array<const char*, kBoardRows>;
// Serves both as the board before a step and as the expected board after a release or a mismatch.
constexpr States kAllOpen = {"....", "....", "....", "...."};

// Builds a board with only kinds and states filled in from the strings; the card texts play no
// part in these tests.
Board BoardOf(const States& states) {
  Board b;
  // The board is indexed column first, the strings row first, so the indices change places between
  // cells[c][r] and states[r][c].
  for (int c = 0; c < kBoardColumns; ++c)
    for (int r = 0; r < kBoardRows; ++r) {
      Card& card = b.cells[c][r];
      // Integer division puts rows 0 and 1 into one pair and rows 2 and 3 into the next. Column 2,
      // row 3 gives 1 + 4 + 1 = 6, as in the drawing above.
      card.kind = static_cast<ExpressionKind>(1 + 2 * c + r / 2);
      // Each string needs kBoardColumns characters; a shorter one would be read past its end.
      const char s = states[r][c];
      // A character other than 'S' or 'M' counts as open, so a mistyped letter in a row is not
      // reported.
      card.state = s == 'S' ? Selected : s == 'M' ? Matched : Open;
    }
  return b;
}

// The reverse of BoardOf for the states. Rows go in the outer loop, so a failed comparison prints
// both boards in the layout the table uses.
std::string Shown(const Board& b) {
  std::string text;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      const std::uint8_t s = b.cells[c][r].state;
      // A state outside the three known ones becomes '?', which BoardOf cannot produce, so the
      // comparison in Check fails on it.
      text += s == Selected ? 'S' : s == Matched ? 'M' : s == Open ? '.' : '?';
    }
    text += '\n';
  }
  return text;
}

// One row of the table: what is given first, then what is expected. For an ordinary key the scan
// code is 0. The partner is the card selected earlier, for a match and a mismatch alike, and kNone
// for the other actions. The leave flag comes last with a default, so only the Esc rows have to
// name it.
struct Case {
  const char* what;
  States before;
  Cell cursor;
  std::uint8_t key;   // a key code, or kExtended with the scan code below
  std::uint8_t scan;  // for kExtended
  PickAction action;
  Cell partner;
  States after;
  Cell cursorAfter;
  bool leave = false;
};

// Lies off the board, so it cannot be confused with a real partner at {0, 0}.
constexpr Cell kNone = {-1, -1};

// Plays one row as the play loop does: the step, then its pick on the card that was
// under the cursor.
void Check(const Case& c) {
  // The loops below reuse one description for hundreds of cases, so the trace adds cursor and
  // codes. The casts to int make the bytes print as numbers instead of characters.
  SCOPED_TRACE(testing::Message() << c.what << " (cursor " << c.cursor.column << ", "
                                  << c.cursor.row << ", key " << int(c.key) << " " << int(c.scan)
                                  << ")");
  Board b = BoardOf(c.before);
  // The step is decided on the board as it was before the key; the change to the cards comes only
  // from the ApplyPick call after it.
  const PlayStep step = DecideStep(b, c.cursor, {c.key, c.scan});
  // The pick belongs to the cell where the key was pressed, hence c.cursor and not step.cursor.
  ApplyPick(b, c.cursor, step.pick);
  EXPECT_EQ(step.pick.action, c.action);
  EXPECT_EQ(step.pick.partner, c.partner);
  // Both sides pass through Shown, so all 16 states are compared at once, including cards that the
  // step should have left alone.
  EXPECT_EQ(Shown(b), Shown(BoardOf(c.after)));
  EXPECT_EQ(step.cursor, c.cursorAfter);
  EXPECT_EQ(step.leave, c.leave);
}

// A mismatch reopens the waiting card and leaves the second one open, so its expected board has no
// 'S' left. A match marks both cards 'M'.
TEST(PickRule, TransitionTable) {
  using enum PickAction;
  // clang-format off
  const Case cases[] = {
      // Picks.
      {"Enter on an open card, none selected", kAllOpen, {1, 2}, kEnter, 0, Select, kNone,
       {"....", "....", ".S..", "...."}, {1, 2}},
      {"Space on an open card, none selected", kAllOpen, {3, 3}, kSpace, 0, Select, kNone,
       {"....", "....", "....", "...S"}, {3, 3}},
      {"Enter on the selected card", {"..S.", "....", "....", "...."}, {2, 0}, kEnter, 0,
       Release, kNone, kAllOpen, {2, 0}},
      {"Space on the selected card", {"....", "....", "....", "S..."}, {0, 3}, kSpace, 0,
       Release, kNone, kAllOpen, {0, 3}},
      {"the second card of the same kind", {"S...", "....", "....", "...."}, {0, 1}, kEnter, 0,
       Match, {0, 0}, {"M...", "M...", "....", "...."}, {0, 1}},
      {"the same kind, picked upwards with Space", {"....", "....", "....", "...S"}, {3, 2},
       kSpace, 0, Match, {3, 3}, {"....", "....", "...M", "...M"}, {3, 2}},
      {"the second card of another kind", {"S...", "....", "....", "...."}, {1, 0}, kEnter, 0,
       Mismatch, {0, 0}, kAllOpen, {1, 0}},
      {"another kind in the next row", {"....", "..S.", "....", "...."}, {2, 2}, kSpace, 0,
       Mismatch, {2, 1}, kAllOpen, {2, 2}},
      {"a pair among cleared cells", {"M.MM", "M.MM", ".S..", "...."}, {1, 3}, kEnter, 0, Match,
       {1, 2}, {"M.MM", "M.MM", ".M..", ".M.."}, {1, 3}},
      {"a wrong pick among cleared cells", {"MM..", "MM..", "....", "..S."}, {0, 2}, kEnter, 0,
       Mismatch, {2, 3}, {"MM..", "MM..", "....", "...."}, {0, 2}},
      {"a cleared cell, none selected", {"M...", "M...", "....", "...."}, {0, 1}, kEnter, 0,
       Nothing, kNone, {"M...", "M...", "....", "...."}, {0, 1}},
      {"a cleared cell while one card waits", {"M...", "M...", "..S.", "...."}, {0, 0}, kSpace,
       0, Nothing, kNone, {"M...", "M...", "..S.", "...."}, {0, 0}},
      {"Esc ends the loop and is no pick", {"S...", "....", "....", "...."}, {0, 1}, kEsc, 0,
       Nothing, kNone, {"S...", "....", "....", "...."}, {0, 1}, true},
      {"Esc on an open card, none selected", kAllOpen, {2, 2}, kEsc, 0, Nothing, kNone, kAllOpen,
       {2, 2}, true},
      // Arrows: one cell over, never past the board's edge.
      {"Up at the top left", kAllOpen, {0, 0}, kExtended, kUp, Nothing, kNone, kAllOpen, {0, 0}},
      {"Left at the top left", kAllOpen, {0, 0}, kExtended, kLeft, Nothing, kNone, kAllOpen,
       {0, 0}},
      {"Down at the top left", kAllOpen, {0, 0}, kExtended, kDown, Nothing, kNone, kAllOpen,
       {0, 1}},
      {"Right at the top left", kAllOpen, {0, 0}, kExtended, kRight, Nothing, kNone, kAllOpen,
       {1, 0}},
      {"Up at the top right", kAllOpen, {3, 0}, kExtended, kUp, Nothing, kNone, kAllOpen, {3, 0}},
      {"Right at the top right", kAllOpen, {3, 0}, kExtended, kRight, Nothing, kNone, kAllOpen,
       {3, 0}},
      {"Left at the top right", kAllOpen, {3, 0}, kExtended, kLeft, Nothing, kNone, kAllOpen,
       {2, 0}},
      {"Down at the top right", kAllOpen, {3, 0}, kExtended, kDown, Nothing, kNone, kAllOpen,
       {3, 1}},
      {"Down at the bottom left", kAllOpen, {0, 3}, kExtended, kDown, Nothing, kNone, kAllOpen,
       {0, 3}},
      {"Left at the bottom left", kAllOpen, {0, 3}, kExtended, kLeft, Nothing, kNone, kAllOpen,
       {0, 3}},
      {"Up at the bottom left", kAllOpen, {0, 3}, kExtended, kUp, Nothing, kNone, kAllOpen, {0, 2}},
      {"Right at the bottom left", kAllOpen, {0, 3}, kExtended, kRight, Nothing, kNone, kAllOpen,
       {1, 3}},
      {"Down at the bottom right", kAllOpen, {3, 3}, kExtended, kDown, Nothing, kNone, kAllOpen,
       {3, 3}},
      {"Right at the bottom right", kAllOpen, {3, 3}, kExtended, kRight, Nothing, kNone,
       kAllOpen, {3, 3}},
      {"Up at the bottom right", kAllOpen, {3, 3}, kExtended, kUp, Nothing, kNone, kAllOpen,
       {3, 2}},
      {"Left at the bottom right", kAllOpen, {3, 3}, kExtended, kLeft, Nothing, kNone, kAllOpen,
       {2, 3}},
      {"Up on the top edge", kAllOpen, {2, 0}, kExtended, kUp, Nothing, kNone, kAllOpen, {2, 0}},
      {"Left on the left edge", kAllOpen, {0, 1}, kExtended, kLeft, Nothing, kNone, kAllOpen,
       {0, 1}},
      {"Right on the right edge", kAllOpen, {3, 2}, kExtended, kRight, Nothing, kNone, kAllOpen,
       {3, 2}},
      {"Down on the bottom edge", kAllOpen, {1, 3}, kExtended, kDown, Nothing, kNone, kAllOpen,
       {1, 3}},
      {"Up inside", kAllOpen, {1, 2}, kExtended, kUp, Nothing, kNone, kAllOpen, {1, 1}},
      {"Down inside", kAllOpen, {1, 2}, kExtended, kDown, Nothing, kNone, kAllOpen, {1, 3}},
      {"Left inside", kAllOpen, {1, 2}, kExtended, kLeft, Nothing, kNone, kAllOpen, {0, 2}},
      {"Right inside", kAllOpen, {1, 2}, kExtended, kRight, Nothing, kNone, kAllOpen, {2, 2}},
      {"an arrow leaves a selection as it is", {"S...", "....", "....", "...."}, {0, 0},
       kExtended, kRight, Nothing, kNone, {"S...", "....", "....", "...."}, {1, 0}},
  };
  // clang-format on
  for (const Case& c : cases) Check(c);

  // Every other key code is no pick and goes on, on an open card (with or without a
  // card waiting) and on the selected one; every other scan code, Esc's 27 among them,
  // leaves the cursor where it is and goes on.
  const States waiting = {"S...", "....", "....", "...."};
  // Starts at 1 because 0 announces a scan code. The counter is an int, as a byte would wrap from
  // 255 to 0 and the loop would not end.
  for (int key = 1; key < 256; ++key) {
    // These three have their own rows in the table. The other 252 codes run through three
    // situations each, 756 checks.
    if (key == kEnter || key == kSpace || key == kEsc) continue;
    const auto k = static_cast<std::uint8_t>(key);
    Check({"another key, none selected",
           kAllOpen,
           {2, 1},
           k,
           0,
           PickAction::Nothing,
           kNone,
           kAllOpen,
           {2, 1}});
    // Cell {0, 1} holds the same kind as the selected {0, 0}, so a code wrongly taken as a pick
    // would show up as a match.
    Check({"another key on the waiting card's partner",
           waiting,
           {0, 1},
           k,
           0,
           PickAction::Nothing,
           kNone,
           waiting,
           {0, 1}});
    // Here a code wrongly taken as a pick would release the card and leave the board all open.
    Check({"another key on the selected card",
           waiting,
           {0, 0},
           k,
           0,
           PickAction::Nothing,
           kNone,
           waiting,
           {0, 0}});
  }
  // Starts at 0, unlike the key loop. The values 13, 32 and 27 are not skipped: as scan codes they
  // must neither pick nor end the loop.
  for (int scan = 0; scan < 256; ++scan) {
    if (scan == kUp || scan == kDown || scan == kLeft || scan == kRight) continue;
    // An unwanted move right or down shows at the top left corner and one left or up at the bottom
    // right, where the opposite moves would be hidden by the edge. From {1, 2} a step in any of
    // the four directions is visible.
    for (Cell at : {Cell{0, 0}, Cell{3, 3}, Cell{1, 2}})
      Check({"another scan code", kAllOpen, at, kExtended, static_cast<std::uint8_t>(scan),
             PickAction::Nothing, kNone, kAllOpen, at});
  }
}

}  // namespace
