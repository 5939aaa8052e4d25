// The card texts of the 16 kinds, the coefficient and number texts, and where a card
// text goes.
#include <gtest/gtest.h>

#include <string>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/stats.h"
#include "support/harness.h"

namespace {

// Runs BuildCardText with fixed kinds, forms, coefficients and scripted random draws, then checks
// the text it leaves in board.cells and, in the last test, the pixels it puts on the screen. In
// the table-driven test a row of kCatalogue becomes one call: its draw and value fill a
// ScriptedDraws, which has to be installed through ScopedRandomSource before the call and is asked
// afterwards what was consumed. The board is shared by the tests, so they read back the cell they
// have just built. CoefText, IntText and CardTextOrigin are checked directly, without board or
// draws.
struct CatalogueCase {
  int kind, form, p, q, r, outerRoll;
  char draw;  // 'R' one RandomReal, 'k' one RandomInt(3), '-' none
  double value;
  const char* text;
};

// Every kind in both forms, each random branch and each coefficient condition.
constexpr CatalogueCase kCatalogue[] = {
    {1, 1, 1, 1, 1, 1, '-', 0, "a²-b²"},
    {1, 2, 1, 1, 1, 1, '-', 0, "(a-b).(a+b)"},
    {2, 1, 1, 1, 1, 1, '-', 0, "(a-b)²"},
    {2, 2, 1, 1, 1, 1, 'R', 0.49, "a² - 2ab + b²"},
    {2, 2, 1, 1, 1, 1, 'R', 0.5, "(a-b).(a-b)"},
    {3, 1, 1, 1, 1, 1, '-', 0, "a²"},
    {3, 2, 1, 1, 1, 1, '-', 0, "a.a"},
    {4, 1, 1, 1, 1, 1, '-', 0, "(a+b)²"},
    {4, 2, 1, 1, 1, 1, 'R', 0.0, "a² + 2ab + b²"},
    {4, 2, 1, 1, 1, 1, 'R', 0.99, "(a+b).(a+b)"},
    {5, 1, 2, 3, 1, 1, '-', 0, "4.a² - 9.b²"},
    {5, 2, 2, 3, 1, 1, '-', 0, "(2a-3b).(2a+3b)"},
    {5, 1, 1, 3, 1, 1, '-', 0, "a² - 9.b²"},
    {5, 2, 1, 3, 1, 1, '-', 0, "(a-3b).(a+3b)"},
    {5, 1, 3, 1, 1, 1, '-', 0, "9.a² - b²"},
    {5, 2, 3, 1, 1, 1, '-', 0, "(3a-b).(3a+b)"},
    {6, 1, 1, 2, 1, 1, '-', 0, "(a-2b)²"},
    {6, 2, 1, 2, 1, 1, 'R', 0.69, "a² - 4.ab + 4b²"},
    {6, 2, 1, 2, 1, 1, 'R', 0.7, "(a-2b).(a-2b)"},
    {6, 2, 3, 3, 1, 1, 'R', 0.1, "9a² - 18.ab + 9b²"},
    {6, 1, 4, 1, 1, 1, '-', 0, "(4a-b)²"},
    {6, 2, 4, 1, 1, 1, 'R', 0.0, "(4a-b).(4a-b)"},  // too wide to expand, still draws
    {7, 1, 2, 3, 1, 1, '-', 0, "(2a+3b)²"},
    {7, 2, 2, 3, 1, 1, 'R', 0.1, "4a² + 12.ab + 9b²"},
    {7, 2, 2, 3, 1, 1, 'R', 0.9, "(2a+3b).(2a+3b)"},
    {7, 2, 1, 9, 1, 1, 'R', 0.1, "(a+9b).(a+9b)"},
    {8, 1, 2, 3, 1, 1, '-', 0, "6.a²"},
    {8, 2, 2, 3, 1, 1, 'k', 0, "2.3.a.a"},
    {8, 2, 2, 3, 1, 1, 'k', 1, "6.a.a"},
    {8, 2, 2, 3, 1, 1, 'k', 2, "2.3.a²"},
    {8, 1, 1, 3, 1, 1, '-', 0, "3.a²"},
    {8, 2, 1, 3, 1, 1, 'k', 0, "3.a.a"},
    {8, 2, 1, 3, 1, 1, 'k', 1, "3.a.a"},
    {8, 2, 1, 3, 1, 1, 'k', 2, "3.a.a"},
    {8, 2, 4, 1, 1, 1, 'k', 0, "4.a.a"},
    {8, 2, 4, 1, 1, 1, 'k', 2, "4.a.a"},
    {9, 1, 1, 1, 1, 1, '-', 0, "a . (a+b)"},
    {9, 2, 1, 1, 1, 1, '-', 0, "a² + ab"},
    {10, 1, 1, 1, 1, 1, '-', 0, "a . (a-b)"},
    {10, 2, 1, 1, 1, 1, '-', 0, "a² - ab"},
    {11, 1, 1, 1, 1, 1, '-', 0, "-a . (a+b)"},
    {11, 2, 1, 1, 1, 1, '-', 0, "- a² - ab"},
    {12, 1, 1, 1, 1, 1, '-', 0, "-a . (a-b)"},
    {12, 2, 1, 1, 1, 1, '-', 0, "- a² + ab"},
    {13, 1, 3, 2, 5, 7, '-', 0, "3 . (2a+5b)"},
    {13, 2, 3, 2, 5, 7, '-', 0, "6a + 15b"},
    {13, 1, 3, 2, 5, 2, '-', 0, "3a . (2a+5b)"},
    {13, 2, 3, 2, 5, 2, '-', 0, "6a² + 15ab"},
    {13, 1, 1, 2, 5, 7, '-', 0, "a . (2a+5b)"},
    {13, 2, 1, 2, 5, 7, '-', 0, "2a² + 5ab"},
    {13, 1, 2, 1, 1, 6, '-', 0, "2 . (a+b)"},  // outerRoll 6: the bare number
    {13, 2, 2, 1, 1, 6, '-', 0, "2a + 2b"},
    {13, 1, 2, 1, 1, 5, '-', 0, "2a . (a+b)"},  // outerRoll 5: the monomial
    {13, 2, 2, 1, 1, 5, '-', 0, "2a² + 2ab"},
    {14, 1, 3, 2, 5, 7, '-', 0, "3 . (2a-5b)"},
    {14, 2, 3, 2, 5, 7, '-', 0, "6a - 15b"},
    {14, 1, 3, 2, 5, 2, '-', 0, "3a . (2a-5b)"},
    {14, 2, 3, 2, 5, 2, '-', 0, "6a² - 15ab"},
    {15, 1, 3, 2, 5, 7, '-', 0, "-3 . (2a+5b)"},
    {15, 2, 3, 2, 5, 7, '-', 0, "- 6a - 15b"},
    {15, 1, 3, 2, 5, 2, '-', 0, "-3a . (2a+5b)"},
    {15, 2, 3, 2, 5, 2, '-', 0, "- 6a² - 15ab"},
    {15, 1, 1, 3, 2, 9, '-', 0, "-a . (3a+2b)"},
    {15, 2, 1, 3, 2, 9, '-', 0, "- 3a² - 2ab"},
    {16, 1, 3, 2, 5, 7, '-', 0, "-3 . (2a-5b)"},
    {16, 2, 3, 2, 5, 7, '-', 0, "- 6a + 15b"},
    {16, 1, 3, 2, 5, 2, '-', 0, "-3a . (2a-5b)"},
    {16, 2, 3, 2, 5, 2, '-', 0, "- 6a² + 15ab"},
};

// The text alone would not settle a case. The draws are checked as well, because an extra or
// missing one would shift the later results of a seeded generator and so change the rest of the
// board.
TEST(Catalogue, EveryKindAndFormGivesItsTextWithExactlyItsOwnDraws) {
  for (const CatalogueCase& c : kCatalogue) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " form " + std::to_string(c.form) +
                 " p q r outerRoll " + std::to_string(c.p) + " " + std::to_string(c.q) + " " +
                 std::to_string(c.r) + " " + std::to_string(c.outerRoll));
    // New for each row, so the counts start at zero. A '-' row lists nothing, and a draw made
    // there counts as a mismatch.
    ScriptedDraws draws;
    if (c.draw == 'R') draws.Real(c.value);
    // The bound is part of the check: Int with an n other than 3 is recorded as a mismatch.
    if (c.draw == 'k') draws.Int(3, static_cast<std::int16_t>(c.value));
    ScopedRandomSource use(&draws);
    // Column 1 and row 2 differ, so swapped indices would put the text into cells[2][1] and the
    // read below would miss it.
    BuildCardText(1, 2, static_cast<std::int16_t>(c.kind), static_cast<std::int16_t>(c.form),
                  static_cast<std::int16_t>(c.p), static_cast<std::int16_t>(c.q),
                  static_cast<std::int16_t>(c.r), static_cast<std::int16_t>(c.outerRoll));
    EXPECT_EQ(Utf8(board.cells[1][2].text), c.text);
    // Used also counts draws past the end of the list, so equality rules out both too few and too
    // many.
    EXPECT_EQ(draws.Used(), draws.Listed());
    // Catches a draw of the wrong type or bound, which leaves the count equal. front() is
    // evaluated only when the check fails, that is when the list has an entry.
    EXPECT_TRUE(draws.Mismatches().empty()) << draws.Mismatches().front();
  }
}

// Forms 0 and 7 give what form 2 gives in the table. Kinds 1 and 3 draw nothing, so no scripted
// source is needed.
TEST(Catalogue, AnyFormOtherThanOneShowsTheSecondText) {
  BuildCardText(0, 0, 1, 0, 1, 1, 1, 1);
  EXPECT_EQ(Utf8(board.cells[0][0].text), "(a-b).(a+b)");
  BuildCardText(0, 0, 3, 7, 1, 1, 1, 1);
  EXPECT_EQ(Utf8(board.cells[0][0].text), "a.a");
}

TEST(Catalogue, SuperscriptTwoIsByteFD) {
  BuildCardText(0, 0, 3, 1, 1, 1, 1, 1);
  // One byte per character: the same text would take three bytes in UTF-8. ASSERT stops the test
  // before the characters are read if the length is off.
  ASSERT_EQ(board.cells[0][0].text.length, 2);
  EXPECT_EQ(board.cells[0][0].text.chars[0], 'a');
  EXPECT_EQ(board.cells[0][0].text.chars[1], 0xFD);
}

TEST(Catalogue, UnknownKindGivesAnEmptyTextWithoutDraws) {
  ScriptedDraws draws;
  ScopedRandomSource use(&draws);
  // The neighbours of the valid range 1 to 16, and a negative number.
  for (std::int16_t kind : {0, 17, -1}) {
    BuildCardText(2, 1, kind, 2, 2, 3, 1, 1);
    EXPECT_EQ(board.cells[2][1].text.length, 0);
  }
  // A draw from the empty script would still raise Used, so zero means that none was asked for.
  EXPECT_EQ(draws.Used(), 0u);
}

// Only 1 gives an empty text; 0 and -1 are written out like other numbers.
TEST(CoefText, OneIsLeftOutOtherNumbersAreWritten) {
  const struct {
    std::int16_t n;
    const char* text;
  } cases[] = {{1, ""},    {2, "2"}, {9, "9"},   {18, "18"},
               {81, "81"}, {0, "0"}, {-1, "-1"}, {-12, "-12"}};
  for (const auto& c : cases) EXPECT_EQ(Utf8(CoefText(c.n)), c.text) << c.n;
}

// The two ends of the 16-bit range are included. -32768 is the delicate one, as its positive
// counterpart does not fit in 16 bits.
TEST(IntText, ShortestDecimalWithSign) {
  const struct {
    std::int16_t n;
    const char* text;
  } cases[] = {{0, "0"},     {1, "1"},   {9, "9"},         {10, "10"},
               {100, "100"}, {-5, "-5"}, {32767, "32767"}, {-32768, "-32768"}};
  for (const auto& c : cases) EXPECT_EQ(Utf8(IntText(c.n)), c.text) << c.n;
}

// A character is 8 pixels wide, so 5 of them start 20 left of the column's centre at 84. Centres
// are 157 apart and rows 80: column 3 has 84 + 471 = 555, and 17 characters start at 555 - 68 =
// 487. Length 0 gives the centre itself, 84 + 314 = 398.
TEST(CardTextOrigin, CentresTheTextInItsCell) {
  EXPECT_EQ(CardTextOrigin(0, 0, 5).x, 84 - 20);
  EXPECT_EQ(CardTextOrigin(0, 0, 5).y, 87);
  EXPECT_EQ(CardTextOrigin(3, 3, 17).x, 487);
  EXPECT_EQ(CardTextOrigin(3, 3, 17).y, 327);
  EXPECT_EQ(CardTextOrigin(2, 1, 0).x, 398);
  EXPECT_EQ(CardTextOrigin(2, 1, 0).y, 167);
}

class CardTextDrawing : public GraphicsTest {};

TEST_F(CardTextDrawing, TheLongestTextIsDrawnCentredInColumnThreeInTheCurrentColour) {
  SetFillStyle(SolidFill, 2);
  // Fills all 640 x 480 pixels with colour 2, so that a pixel of another colour later on must come
  // from the text.
  Bar(0, 0, 639, 479);
  SetColor(3);
  ScriptedDraws draws;
  // Selects the expanded form, the wider of the two texts that kind 7 has for 2 and 3.
  draws.Real(0.1);
  ScopedRandomSource use(&draws);
  BuildCardText(3, 2, 7, 2, 2, 3, 1, 1);
  const Text& text = board.cells[3][2].text;
  // The coordinates below hold for 17 characters only, hence ASSERT here and on the length.
  ASSERT_EQ(Utf8(text), "4a² + 12.ab + 9b²");
  ASSERT_EQ(text.length, 17);
  EXPECT_TRUE(ShowsText(487, 247, text, 3, 2));
  // 487..622: inside the screen, and nothing drawn outside the text's cells.
  EXPECT_EQ(CountColour(0, 0, 486, 479, 2), 487 * 480);
  EXPECT_EQ(CountColour(623, 0, 639, 479, 2), 17 * 480);
  // The strips above and below the text: rows 0 to 246 and 263 to 479, leaving the 16 rows of the
  // glyphs between them.
  EXPECT_EQ(CountColour(487, 0, 622, 246, 2), 136 * 247);
  EXPECT_EQ(CountColour(487, 263, 622, 479, 2), 136 * 217);
  EXPECT_GT(CountColour(487, 247, 622, 262, 0), 0);  // its dark edge
  // Drawing the dark edge in colour 0 must not leave the current colour changed.
  EXPECT_EQ(GetColor(), 3);
}

}  // namespace
