// The teacher's choice of kinds: the file the game writes, the same file as Notepad
// and a spreadsheet save it back, and the web link's list.
#include "exercise/practiceplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/identities.h"
#include "gfx/text/countedstring.h"
#include "support/files.h"

namespace {

KindMask Mask(const std::vector<int>& kinds) {
  KindMask mask = 0;
  for (const int kind : kinds) mask |= KindBit(kind);
  return mask;
}

std::vector<int> Numbers(const PracticePlan& plan) {
  std::vector<int> numbers;
  for (const UnreadableLine& line : plan.unreadable) numbers.push_back(line.number);
  return numbers;
}

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
    lines.push_back(text.substr(start, at - start));
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return lines;
}

TEST(PracticePlan, TheTemplateIsForNotepadAndListsEveryKind) {
  const std::string file = PracticePlanTemplate();
  ASSERT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  const std::vector<std::string> lines = Lines(file.substr(3), "\r\n");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_LE(CpRuntime(line).length, 78) << line;  // Notepad's window without scrolling
  }
  // How to use it, then one line per kind.
  ASSERT_EQ(lines.size(), 10u + 1u + 16u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i][0], '#') << lines[i];
  EXPECT_EQ(lines[10], "");
  for (int kind = 1; kind <= 16; ++kind)
    EXPECT_EQ(lines[10 + kind], std::to_string(kind) + "  " + std::string(PlanIdentity(kind)));
  EXPECT_EQ(lines[14], "4  (a+b)² = a² + 2ab + b²");
}

// Read back it allows every kind; with one kind's line gone, every kind but that one.
TEST(PracticePlan, TheTemplateReadBackAllowsEveryKindItsLinesHold) {
  const std::string file = PracticePlanTemplate();
  const PracticePlan all = ReadPracticePlan(file);
  EXPECT_EQ(all.kinds, kAllKinds);
  EXPECT_TRUE(all.unreadable.empty());
  for (int kind = 1; kind <= 16; ++kind) {
    SCOPED_TRACE(kind);
    const std::string line = "\r\n" + std::to_string(kind) + "  ";
    const std::size_t at = file.find(line);
    ASSERT_NE(at, std::string::npos);
    std::string without = file;
    without.erase(at, file.find("\r\n", at + 2) - at);
    const PracticePlan plan = ReadPracticePlan(without);
    EXPECT_EQ(plan.kinds, kAllKinds & ~KindBit(kind));
    EXPECT_TRUE(plan.unreadable.empty());
    std::string commented = file;
    commented.insert(at + 2, "# ");
    EXPECT_EQ(ReadPracticePlan(commented).kinds, kAllKinds & ~KindBit(kind));
  }
}

std::string Fixture(const char* name) {
  const std::vector<std::uint8_t> bytes =
      ReadFileBytes(std::string(KALVORA_SOURCE_DIR) + "/tests/exercise/fixtures/" + name);
  return std::string(bytes.begin(), bytes.end());
}

// The template as a teacher edits it in Notepad: kind 1's line deleted, "#" before 2
// and 13, kind 5's identity retyped with numbers, blanks before 9, a note without
// "#", a kind 17 and a 0 added, blank lines. Saved as Notepad's UTF-8 (no byte-order
// mark, CRLF, no line end after the last line) and as its UTF-16 LE; then opened in
// LibreOffice Calc and saved back as text, with ';' and with ',' between cells (every
// text quoted, each row padded with separators, LF line ends):
//   soffice --headless --infilter="CSV:59,34,76,1"
//           --convert-to "txt:Text - txt - csv (StarCalc):59,34,76,1" gyakorlas.csv
// and the same with 44 for ',' and ",,1038" after the options.
TEST(PracticePlan, ReadsTheFileAsNotepadAndASpreadsheetSaveIt) {
  const KindMask edited = Mask({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16});
  for (const char* name : {"plan_notepad.txt", "plan_notepad_utf16.txt", "plan_calc_semicolon.txt",
                           "plan_calc_comma.txt"}) {
    SCOPED_TRACE(name);
    const PracticePlan plan = ReadPracticePlan(Fixture(name));
    EXPECT_EQ(plan.kinds, edited);
    EXPECT_EQ(Numbers(plan), (std::vector<int>{18, 25, 27}));
  }
  for (const char* name : {"plan_notepad.txt", "plan_notepad_utf16.txt"}) {
    const PracticePlan plan = ReadPracticePlan(Fixture(name));
    ASSERT_EQ(plan.unreadable.size(), 3u);
    EXPECT_EQ(plan.unreadable[0].text, "Csak a nevezetes szorzatok kellenek!");
    EXPECT_EQ(plan.unreadable[1].text, "17  (a+b)³ = a³ + 3a²b + 3ab² + b³");
    EXPECT_EQ(plan.unreadable[2].text, "0");
  }
}

TEST(PracticePlan, EachLineIsSkippedAllowsAKindOrCannotBeRead) {
  struct Case {
    const char* line;
    int kind;  // 0 skipped, -1 unreadable
  };
  const Case cases[] = {
      {"", 0},
      {"  \t ", 0},
      {";;;", 0},
      {"\"\",,", 0},
      {"#4  (a+b)²", 0},
      {"  # 4", 0},
      {"\"#4  (a+b)²\";", 0},
      {"4", 4},
      {"4  (a+b)² = a² + 2ab + b²", 4},
      {"4(a+b)²", 4},
      {"4. (a+b)²", 4},
      {"4  (a-b)² = valami más", 4},
      {"\t16", 16},
      {"\xC2\xA0"
       "1",
       1},
      {"\"13  p(qa+rb)\";\" pa(qa+rb)\"", 13},
      {"04", 4},
      {"0", -1},
      {"17", -1},
      {"160", -1},
      {"99999999999999999999", -1},
      {"-4", -1},
      {"+4", -1},
      {"négy", -1},
      {"l6  -p(qa-rb)", -1},
      {"\xEF\xBB\xBF"
       "4",
       -1},  // a byte-order mark inside the file is no blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PracticePlan plan = ReadPracticePlan(std::string("1\n") + c.line + "\n");
    EXPECT_EQ(plan.kinds, c.kind > 0 ? Mask({1, c.kind}) : KindBit(1));
    EXPECT_EQ(Numbers(plan), c.kind < 0 ? std::vector<int>{2} : std::vector<int>{});
    if (c.kind < 0) {
      EXPECT_EQ(plan.unreadable[0].text, c.line);
    }
  }
}

TEST(PracticePlan, LinesAreCountedOverEveryKindOfLineEnd) {
  // CRLF, LF, CR, blank lines of each; a byte-order mark or none.
  for (const std::string start : {"", "\xEF\xBB\xBF"}) {
    const PracticePlan plan = ReadPracticePlan(start + "4\r\n\r\nx\n\ny\r\rz\r\n5");
    EXPECT_EQ(plan.kinds, Mask({4, 5}));
    EXPECT_EQ(Numbers(plan), (std::vector<int>{3, 5, 7}));
  }
}

TEST(PracticePlan, WithNoKindLeftAllSixteenArePractised) {
  for (const char* file : {"", "# mind ki\r\n#1\r\n\r\n", "x\r\n17\r\n"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ReadPracticePlan(file).kinds, kAllKinds);
  }
  EXPECT_EQ(Numbers(ReadPracticePlan("x\r\n17\r\n")), (std::vector<int>{1, 2}));
}

TEST(PracticePlan, AnUnreadableLineIsNamedInOneConsoleLine) {
  EXPECT_EQ(UnreadableLineText({18, "Csak a nevezetes szorzatok kellenek!"}),
            "A gyakorlas.txt 18. sora kimaradt, mert nem 1 és 16 közötti számmal vagy # jellel "
            "kezdődik: \"Csak a nevezetes szorzatok kelle...\"");
  // What the game's code page lacks shows as '?', so every console shows the same.
  const std::string line = UnreadableLineText({25, "17  (a+b)³\t"});
  EXPECT_NE(line.find(": \"17  (a+b)??\""), std::string::npos) << line;
  EXPECT_EQ(codepage::ToUtf8(CpRuntime(line).chars, CpRuntime(line).length), line);
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(PracticeLink, TheListOfTheLinkAllowsItsKindsAndNamesTheRest) {
  struct Case {
    const char* value;
    std::vector<int> kinds;  // empty: all 16
    std::vector<std::string> invalid;
  };
  const Case cases[] = {
      {"", {}, {}},
      {"1,2,4,9", {1, 2, 4, 9}, {}},
      {"16", {16}, {}},
      {" 4 , 9 ", {4, 9}, {}},
      {"4;9+13", {4, 9, 13}, {}},
      {",,4,,4,", {4}, {}},
      {"0,17,x,4", {4}, {"0", "17", "x"}},
      {"4,-1,2.5,99999999999999999999", {4}, {"-1", "2.5", "99999999999999999999"}},
      {"x", {}, {"x"}},
      {"négy,öt", {}, {"négy", "öt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const PracticeLink link = ReadPracticeLink(c.value);
    EXPECT_EQ(link.kinds, c.kinds.empty() ? kAllKinds : Mask(c.kinds));
    EXPECT_EQ(link.invalid, c.invalid);
  }
  EXPECT_EQ(InvalidLinkItemsText({}), "");
  EXPECT_EQ(InvalidLinkItemsText({"0", "17", "x"}),
            "Kalvora 2: a ?gyakorlas= listában ezek nem 1 és 16 közötti számok, kimaradtak: 0, "
            "17, x");
}

}  // namespace
