// The log's line: its fields in order, the quoting a spreadsheet needs, the guard
// against names read as formulas, and the time stamp.
#include "classlog/row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlog/logread.h"

namespace {

using classlog::Row;
using classlog::WrongPick;

// A solved row with every field set, shared by the LogLine test and the read-back loop, which
// changes only the name. The counts agree with each other: 8 good and 2 wrong make 80 percent.
Row Solved() {
  Row row;
  row.time = "2026-12-25T10:15:03+01:00";
  row.name = "Kiss Ödön";
  row.login = "diak07";
  row.host = "lab-pc3";
  row.solved = true;
  row.good = 8;
  row.wrong = 2;
  row.percent = 80;
  row.seconds = 95;
  // Each pick holds two texts, then the kind of each. The second text pair starts with a minus yet
  // needs no guard, because it stands in the middle of its field.
  row.picks = {{"a²-b²", "(a-b)²", 1, 2}, {"- a² - ab", "-a . (a-b)", 11, 12}};
  return row;
}

TEST(LogLine, HoldsTheElevenFieldsInOrderEndedByCrLf) {
  EXPECT_EQ(classlog::LogLine(Solved()),
            "2026-12-25T10:15:03+01:00;Kiss Ödön;diak07;lab-pc3;kész;8;2;80;95;"
            "a²-b² ≠ (a-b)² | - a² - ab ≠ -a . (a-b);1:2 | 11:12\r\n");

  // Unset members keep their defaults, and the empty ones still hold their place: no name gives
  // ";;" after the time, no picks two empty fields at the end, so the line keeps its ten
  // semicolons.
  Row givenUp;
  givenUp.time = "2026-12-25T10:20:00+01:00";
  givenUp.login = "diak07";
  givenUp.host = "lab-pc3";
  givenUp.seconds = 12;
  EXPECT_EQ(classlog::LogLine(givenUp),
            "2026-12-25T10:20:00+01:00;;diak07;lab-pc3;feladta;0;0;0;12;;\r\n");

  // Wrong picks that begin with a minus would be formulas too.
  Row minus = givenUp;
  // With this pick first, the minus opens the whole field, so one apostrophe goes before it. The
  // kinds field is written as usual.
  minus.picks = {{"- a² + ab", "a² + ab", 12, 9}};
  EXPECT_EQ(
      classlog::LogLine(minus),
      "2026-12-25T10:20:00+01:00;;diak07;lab-pc3;feladta;0;0;0;12;'- a² + ab ≠ a² + ab;12:9\r\n");
}

// The mark is three bytes in UTF-8, so the column names are compared from the fourth byte on.
TEST(LogLine, HeaderStartsWithTheByteOrderMark) {
  EXPECT_EQ(classlog::kLogStart.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(
      classlog::kLogStart.substr(3),
      "időpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták\r\n");
}

// The guard goes on before the quoting, so "=a;b" gets its apostrophe inside the quotes. A leading
// apostrophe is doubled too, which lets a reader drop exactly one. Signs further in, as in "a@b",
// stay as they are.
TEST(TextField, QuotesWhereNeededAndGuardsFormulas) {
  const struct {
    const char* typed;
    const char* field;
  } cases[] = {
      {"Anna", "Anna"},
      {"", ""},
      {"Őrsi Űrsula", "Őrsi Űrsula"},
      {"Kiss; Péter", "\"Kiss; Péter\""},
      {"Ő \"Űr\"", "\"Ő \"\"Űr\"\"\""},
      {"\"", "\"\"\"\""},
      {"=1+1", "'=1+1"},
      {"+36", "'+36"},
      {"-Béla", "'-Béla"},
      {"@bence", "'@bence"},
      {"\tTab", "'\tTab"},
      {"\rCR", "\"'\rCR\""},
      {"'idéz", "''idéz"},
      {"=a;b", "\"'=a;b\""},
      {"Anna-Mária", "Anna-Mária"},
      {"a@b", "a@b"},
      {"sor\nvége", "\"sor\nvége\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(classlog::TextField(c.typed), c.field);
  }
}

// Whatever was typed comes back from the file as typed.
TEST(TextField, EveryNameReadsBackAsTyped) {
  // One log of a header and fifteen rows is read in a single pass, so a name that broke its line
  // would also upset the rows after it.
  std::string file(classlog::kLogStart);
  const std::vector<std::string> names = {
      "Anna",    "Kiss; Péter", "Ő \"Űr\"", "=1+1", "+36", "-Béla", "@bence",    "'idéz",
      "''kettő", "=a;b",        "'",        "ő",    "ű",   "",      "Anna-Mária"};
  for (const std::string& name : names) {
    Row row = Solved();
    row.name = name;
    file += classlog::LogLine(row);
  }
  std::vector<std::string> read;
  std::vector<int> bad;
  classlog::ReadLog(
      file, [&](const classlog::ReadRow& r) { read.push_back(r.row.name); }, bad);
  // Comparing whole vectors checks the order too, and that the empty name still yields a row.
  EXPECT_EQ(read, names);
  EXPECT_TRUE(bad.empty());
}

// The offset is only appended, the clock time stays as given. Its sign is split off before
// dividing: -330 is a minus, then 330 = 5 * 60 + 30, so "-05:30".
TEST(IsoTimeText, WritesTheOffsetInHoursAndMinutes) {
  const struct {
    int offset;
    const char* text;
  } cases[] = {{60, "2026-03-04T05:06:07+01:00"},  {120, "2026-03-04T05:06:07+02:00"},
               {0, "2026-03-04T05:06:07+00:00"},   {-330, "2026-03-04T05:06:07-05:30"},
               {345, "2026-03-04T05:06:07+05:45"}, {-600, "2026-03-04T05:06:07-10:00"}};
  for (const auto& c : cases) {
    classlog::RowTime t;
    t.year = 2026, t.month = 3, t.day = 4, t.hour = 5, t.minute = 6, t.second = 7;
    t.offsetMinutes = c.offset;
    EXPECT_EQ(classlog::IsoTimeText(t), c.text);
  }
}

}  // namespace
