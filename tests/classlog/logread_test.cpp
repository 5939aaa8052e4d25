// Reading the log back as the game wrote it and as spreadsheets save it.
#include "classlog/logread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlog/row.h"
#include "files/appendfile.h"
#include "support/files.h"

namespace {

using classlog::ReadRow;

// What one pass of ReadLog gave: rows holds copies of the rows it could read, in file order, and
// bad the numbers of the lines it could not. Each ReadRow carries its own line number, so a test
// can tell where in the text a row came from.
struct Read {
  std::vector<ReadRow> rows;
  std::vector<int> bad;
};

// ReadLog hands over rows one at a time through the callback and appends bad line numbers to its
// last argument. The row arrives by const reference, so it is copied into r.rows to outlive the
// call.
Read ReadAll(const std::string& contents) {
  Read r;
  classlog::ReadLog(
      contents, [&r](const ReadRow& row) { r.rows.push_back(row); }, r.bad);
  return r;
}

// What the three rows of the file below say, field by field.
void ExpectTheThreeRows(const Read& r) {
  // The indexing below needs three rows, so a wrong count stops here. ASSERT_EQ returns from the
  // enclosing function, which is why this helper returns void.
  ASSERT_EQ(r.rows.size(), 3u);
  // front() is evaluated only when the check fails, that is when bad has an element, so an empty
  // vector is never asked for its first one.
  EXPECT_TRUE(r.bad.empty()) << r.bad.front();
  const classlog::Row& a = r.rows[0].row;
  EXPECT_EQ(a.name, "Kiss; Ödön");
  EXPECT_EQ(a.login, "diak07");
  EXPECT_EQ(a.host, "lab-pc3");
  EXPECT_TRUE(a.solved);
  EXPECT_EQ(a.good, 8);
  EXPECT_EQ(a.wrong, 1);
  EXPECT_EQ(a.percent, 89);
  EXPECT_EQ(a.seconds, 95);
  ASSERT_EQ(a.picks.size(), 1u);
  EXPECT_EQ(a.picks[0].first, "a²-b²");
  EXPECT_EQ(a.picks[0].second, "(a-b)²");
  EXPECT_EQ(a.picks[0].firstKind, 3);
  EXPECT_EQ(a.picks[0].secondKind, 5);

  // This name starts with a formula character and contains quotes, so it passes only if both the
  // leading guard and the doubled quotes are undone.
  const classlog::Row& b = r.rows[1].row;
  EXPECT_EQ(b.name, "=Bence \"B\"");
  EXPECT_FALSE(b.solved);
  EXPECT_EQ(b.good, 0);
  EXPECT_EQ(b.seconds, 7);
  EXPECT_TRUE(b.picks.empty());

  // Only the name and picks of the third row are compared, because its sources differ elsewhere:
  // the game's test copies the first row's 8, 1 and 89, while the spreadsheet rows say 8, 2 and
  // 80. Keep that in mind before adding a check here.
  const classlog::Row& c = r.rows[2].row;
  EXPECT_EQ(c.name, "Őz Űrsula");
  ASSERT_EQ(c.picks.size(), 2u);
  EXPECT_EQ(c.picks[0].first, "- a² - ab");  // the field's guard is not part of the text
  EXPECT_EQ(c.picks[0].second, "-a . (a-b)");
  EXPECT_EQ(c.picks[1].first, "(a+b)²");
  // The first kind of the first pair and the last kind of the second, from "11:12 | 1:9", show
  // that kinds are matched to their picks in order.
  EXPECT_EQ(c.picks[0].firstKind, 11);
  EXPECT_EQ(c.picks[1].secondKind, 9);
  // One moment, whatever way the time was written.
  EXPECT_EQ(r.rows[0].when, 1798190103);  // 2026-12-25T09:15:03Z
}

TEST(ReadLog, ReadsWhatTheGameWrites) {
  classlog::Row a;
  a.time = "2026-12-25T10:15:03+01:00";
  a.name = "Kiss; Ödön";
  a.login = "diak07";
  a.host = "lab-pc3";
  a.solved = true;
  a.good = 8, a.wrong = 1, a.percent = 89, a.seconds = 95;
  a.picks = {{"a²-b²", "(a-b)²", 3, 5}};
  classlog::Row b;
  b.time = "2026-12-25T10:20:00+01:00";
  b.name = "=Bence \"B\"";
  b.login = "diak08";
  b.host = "lab-pc4";
  // Solved, the good count and the picks stay at their defaults, which ExpectTheThreeRows expects
  // to come back as false, 0 and empty.
  b.seconds = 7;
  classlog::Row c = a;
  c.name = "Őz Űrsula";
  c.picks = {{"- a² - ab", "-a . (a-b)", 11, 12}, {"(a+b)²", "a² + ab", 1, 9}};
  const std::string file = std::string(classlog::kLogStart) + classlog::LogLine(a) +
                           classlog::LogLine(b) + classlog::LogLine(c);
  const Read r = ReadAll(file);
  ExpectTheThreeRows(r);
  EXPECT_EQ(r.rows[0].line, 2);
  EXPECT_EQ(r.rows[2].line, 4);
}

// Practice and solved share the single outcome field: "gyakorlás" is a solved practice board,
// "gyakorlás, feladta" one given up. Reading must recover both flags from that one text.
TEST(ReadLog, APracticeBoardsRowReadsBackAsOne) {
  classlog::Row solved;
  solved.time = "2026-12-25T10:15:03+01:00";
  solved.name = "Ödön";
  solved.practice = true;
  solved.solved = true;
  solved.good = 8, solved.wrong = 1, solved.percent = 89, solved.seconds = 95;
  solved.picks = {{"a²-b²", "(a-b)²", 1, 2}};
  classlog::Row givenUp = solved;
  givenUp.solved = false;
  givenUp.picks.clear();
  // The semicolons on both sides pin the whole field. Without the closing one, the solved form
  // would also match the start of "gyakorlás, feladta".
  EXPECT_NE(classlog::LogLine(solved).find(";gyakorlás;8;1;89;95;"), std::string::npos);
  EXPECT_NE(classlog::LogLine(givenUp).find(";gyakorlás, feladta;8;1;89;95;"), std::string::npos);
  const Read r = ReadAll(std::string(classlog::kLogStart) + classlog::LogLine(solved) +
                         classlog::LogLine(givenUp));
  EXPECT_TRUE(r.bad.empty());
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_TRUE(r.rows[0].row.practice);
  EXPECT_TRUE(r.rows[0].row.solved);
  EXPECT_TRUE(r.rows[1].row.practice);
  EXPECT_FALSE(r.rows[1].row.solved);
  EXPECT_EQ(r.rows[0].row.picks.at(0).secondKind, 2);
}

// The kinds of a pupil's rows seed the practice memory: that name only, file order.
TEST(ConfusedKindsOf, ThePupilsRowsInTheOrderOfTheFile) {
  // Dóra has three readable rows among Béla's row and an unreadable line. Timed, practice and
  // given-up boards all count for her.
  const std::string log = std::string(classlog::kLogStart) +
                          "2026-12-01T08:00:00+01:00;Dóra;d;p;kész;8;2;80;50;"
                          "a ≠ b | c ≠ d;4:9 | 2:2\r\n"
                          "2026-12-01T08:05:00+01:00;Béla;b;p;kész;8;1;89;50;x ≠ y;7:8\r\n"
                          "nem sor\r\n"
                          "2026-12-01T08:10:00+01:00;Dóra;d;p;gyakorlás;8;0;100;20;;\r\n"
                          "2026-12-01T08:20:00+01:00;Dóra;d;p;feladta;0;1;0;9;e ≠ f;16:3\r\n";
  // Each row gives one inner list with its pairs flattened, so "4:9 | 2:2" becomes 4, 9, 2, 2. A
  // row without wrong picks still gives an empty list, keeping its place in the order.
  EXPECT_EQ(classlog::ConfusedKindsOf(log, "Dóra"),
            (std::vector<std::vector<int>>{{4, 9, 2, 2}, {}, {16, 3}}));
  // A name with no rows gives no lists at all, unlike a pupil whose row had no wrong picks.
  EXPECT_EQ(classlog::ConfusedKindsOf(log, "Senki"), std::vector<std::vector<int>>{});
}

// The same three rows as spreadsheets save them back.
TEST(ReadLog, ReadsWhatASpreadsheetSavesBack) {
  // The header and rows carry no line end, so each variant below can join them with its own.
  const std::string header =
      "időpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták";
  const std::string rowA =
      "2026-12-25T10:15:03+01:00;\"Kiss; Ödön\";diak07;lab-pc3;kész;8;1;89;95;"
      "a²-b² ≠ (a-b)²;3:5";
  const std::string rowB =
      "2026-12-25T10:20:00+01:00;\"'=Bence \"\"B\"\"\";diak08;lab-pc4;feladta;0;0;0;7;;";
  // The apostrophe guards only the start of the field. The "-a" after the first ≠ is inside the
  // field and has none.
  const std::string rowC =
      "2026-12-25T10:25:00+01:00;Őz Űrsula;diak07;lab-pc3;kész;8;2;80;95;"
      "'- a² - ab ≠ -a . (a-b) | (a+b)² ≠ a² + ab;11:12 | 1:9";
  const auto file = [&](const std::string& a, const std::string& b, const std::string& c,
                        const std::string& end) {
    return header + end + a + end + b + end + c + end;
  };
  // rowC has no ';' or '"' inside a field.
  const auto quoteAll = [](std::string row) {
    // One character becomes three, with the semicolon now at at + 1, so the search resumes at at +
    // 3. In "a;b" the match is at 1, the text becomes a";"b and the search goes on from b;
    // resuming earlier would find the same semicolon forever.
    for (std::size_t at = row.find(';'); at != std::string::npos; at = row.find(';', at + 3))
      row.replace(at, 1, "\";\"");
    return "\"" + row + "\"";
  };
  // Every variant must yield the same three rows and no bad lines. So "8,0" has to read as 8,
  // 03:05:00 as the kinds 3:5, a time without a zone as UTC, and blank lines, rows of bare
  // separators and a repeated header have to be skipped silently.
  const struct {
    const char* what;
    std::string contents;
  } variants[] = {
      {"BOM and CRLF", "\xEF\xBB\xBF" + file(rowA, rowB, rowC, "\r\n")},
      {"no BOM", file(rowA, rowB, rowC, "\r\n")},
      {"LF", file(rowA, rowB, rowC, "\n")},
      {"CR", file(rowA, rowB, rowC, "\r")},
      {"no line end at the end",
       "\xEF\xBB\xBF" +
           file(rowA, rowB, rowC, "\r\n").substr(0, file(rowA, rowB, rowC, "\r\n").size() - 2)},
      {"every field quoted",
       header +
           "\r\n\"2026-12-25T10:15:03+01:00\";\"Kiss; Ödön\";\"diak07\";\"lab-pc3\";\"kész\";"
           "\"8\";\"1\";\"89\";\"95\";\"a²-b² ≠ (a-b)²\";\"3:5\"\r\n"
           "\"2026-12-25T10:20:00+01:00\";\"'=Bence \"\"B\"\"\";\"diak08\";\"lab-pc4\";"
           "\"feladta\";\"0\";\"0\";\"0\";\"7\";\"\";\"\"\r\n" +
           quoteAll(rowC) + "\r\n"},
      {"commas",
       "időpont,név,felhasználó,gép,eredmény,jó,rossz,százalék,másodperc,tévesztések,fajták\n"
       "2026-12-25T10:15:03+01:00,\"Kiss; Ödön\",diak07,lab-pc3,kész,8,1,89,95,a²-b² ≠ (a-b)²,3:5\n"
       "2026-12-25T10:20:00+01:00,\"'=Bence \"\"B\"\"\",diak08,lab-pc4,feladta,0,0,0,7,,\n"
       "2026-12-25T10:25:00+01:00,Őz Űrsula,diak07,lab-pc3,kész,8,2,80,95,"
       "'- a² - ab ≠ -a . (a-b) | (a+b)² ≠ a² + ab,11:12 | 1:9\n"},
      {"times, numbers and kinds in a spreadsheet's format",
       header + "\r\n2026.12.25. 9:15:03;\"Kiss; Ödön\";diak07;lab-pc3;kész;8,0;1;89;95;"
                "a²-b² ≠ (a-b)²;03:05:00\r\n"
                "2026-12-25 09:20;\"'=Bence \"\"B\"\"\";diak08;lab-pc4;feladta;0;0;0;7;;\r\n"
                "2026-12-25T09:25:00Z;Őz Űrsula;diak07;lab-pc3;kész;8;2;80;95;"
                "'- a² - ab ≠ -a . (a-b) | (a+b)² ≠ a² + ab;11:12 | 1:9\r\n"},
      {"columns dropped or added empty",
       header + "\r\n" + rowA + ";;\r\n" +
           "2026-12-25T10:20:00+01:00;\"'=Bence \"\"B\"\"\";diak08;"
           "lab-pc4;feladta;0;0;0;7\r\n" +
           rowC + "\r\n"},
      {"blank lines and a header again", header + "\r\n\r\n" + rowA + "\r\n;;;;;;;;;;\r\n" +
                                             header + "\r\n" + rowB + "\r\n\r\n" + rowC + "\r\n"},
  };
  for (const auto& v : variants) {
    // The checks sit in a shared helper, so without this a failure would not say which variant
    // caused it.
    SCOPED_TRACE(v.what);
    ExpectTheThreeRows(ReadAll(v.contents));
  }
}

TEST(ReadLog, CountsUnreadableLinesWithTheirNumbersAndReadsTheRest) {
  // This row already has all eleven fields, the last two empty. Adding ";x" below therefore makes
  // a twelfth field with text in it, which is refused, while extra empty fields are accepted.
  const std::string good = "2026-12-25T10:15:03+01:00;Anna;a;pc;kész;8;0;100;60;;";
  const std::string file =
      std::string(classlog::kLogStart) +                                     // line 1
      good + "\r\n" +                                                        // 2
      "ez nem egy sor\r\n" +                                                 // 3: bad
      "2026-12-25T10:15:03+01:00;Anna;a;pc;kesz;8;0;100;60;;\r\n" +          // 4: bad
      "\r\n" +                                                               // 5
      good + ";x\r\n" +                                                      // 6: bad
      "2026-12-25T10:15:03+01:00;Anna;a;pc;kész;8;1;89;60;a ≠ b;\r\n" +      // 7: bad
      "2026-12-25T10:15:03+01:00;Anna;a;pc;kész;8;1;89;60;a ≠ b;3:17\r\n" +  // 8
      "2026-12-25T10:15:03+01:00;Anna;a;pc;kész;8;x;89;60;;\r\n" +           // 9: bad
      "2026-13-25T10:15:03+01:00;Anna;a;pc;kész;8;0;100;60;;\r\n" +          // 10: bad
      "2026-12-25T10:15:03+01:00;\"Torn;a;pc\r\n" +                          // 11: torn mid-quote
      good + "\r\n" +                                                        // 12
      good;                                                                  // 13
  const Read r = ReadAll(file);
  EXPECT_EQ(r.bad, (std::vector<int>{3, 4, 6, 7, 8, 9, 10, 11}));
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].line, 2);
  EXPECT_EQ(r.rows[1].line, 12);
  // The last row has no line end and must still be read.
  EXPECT_EQ(r.rows[2].line, 13);
}

// The offset is taken off to reach UTC: 10:15:03+01:00 and 03:45:03-05:30 are both 09:15:03Z.
// Missing seconds count as 0, hence t - 3, but a date without a time, hour 24 or trailing text is
// refused.
TEST(ReadTime, ReadsTheGamesAndSpreadsheetsTimes) {
  const long long t = 1798190103;  // 2026-12-25T09:15:03Z
  const struct {
    const char* text;
    bool ok;
    long long when;
  } cases[] = {
      {"2026-12-25T10:15:03+01:00", true, t},
      {"2026-12-25T09:15:03+00:00", true, t},
      {"2026-12-25T09:15:03Z", true, t},
      {"2026-12-25T03:45:03-05:30", true, t},
      {"2026-12-25T10:15:03+0100", true, t},
      {"2026-12-25 09:15:03", true, t},
      {"2026.12.25. 9:15:03", true, t},
      {"2026-12-25 09:15", true, t - 3},
      {"  2026-12-25T10:15:03+01:00 ", true, t},
      {"1970-01-01T00:00:00Z", true, 0},
      {"2026-12-25", false, 0},
      {"2026-13-25T10:15:03+01:00", false, 0},
      {"2026-12-25T24:00:00+01:00", false, 0},
      {"tegnap", false, 0},
      {"2026-12-25T10:15:03+01:00x", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value no case expects. Starting at 0 would let the 1970 case pass even if
    // ReadTime never set it.
    long long when = -1;
    EXPECT_EQ(classlog::ReadTime(c.text, when), c.ok);
    if (c.ok) {
      EXPECT_EQ(when, c.when);
    }
  }
}

}  // namespace

namespace {

// Reads raw bytes, so line ends and any byte-order mark reach ReadLog exactly as they are stored.
std::string Fixture(const char* name) {
  const std::vector<std::uint8_t> bytes =
      ReadFileBytes(std::string(KALVORA_SOURCE_DIR) + "/tests/classlog/fixtures/" + name);
  return std::string(bytes.begin(), bytes.end());
}

// A log the game wrote (written.csv), opened in LibreOffice Calc and saved back as CSV,
// with its English and its Hungarian settings: the byte-order mark gone, LF line ends,
// every text quoted or none, and a single wrong pick's "4:9" turned into a time. Made by
//   soffice --headless --infilter=CSV:59,34,76,1
//           --convert-to "csv:Text - txt - csv (StarCalc):59,34,76,1" written.csv
// and the same with ",,1038,false,true,true" and ",,1038" after the options (Hungarian).
TEST(ReadLog, ReadsFilesLibreOfficeSavedBack) {
  // The game's own file goes first under the same expectations, so the saved-back copies are held
  // to what the original says.
  for (const char* name : {"written.csv", "libreoffice_en.csv", "libreoffice_hu.csv"}) {
    SCOPED_TRACE(name);
    const Read r = ReadAll(Fixture(name));
    EXPECT_TRUE(r.bad.empty());
    ASSERT_EQ(r.rows.size(), 6u);
    std::vector<std::string> names;
    for (const ReadRow& row : r.rows) names.push_back(row.row.name);
    // The last name is empty: a row without a name is still a readable row.
    EXPECT_EQ(names, (std::vector<std::string>{"Kiss Ödön", "=Bence", "Kiss; Péter", "-Űrsula",
                                               "@ő", ""}));
    EXPECT_EQ(classlog::KindsText(r.rows[0].row.picks), "4:9");
    EXPECT_EQ(classlog::PicksText(r.rows[2].row.picks), "- a² - ab ≠ -a . (a-b) | a²-b² ≠ (a-b)²");
    EXPECT_EQ(classlog::KindsText(r.rows[4].row.picks), "8:8 | 13:13 | 3:1");
    EXPECT_EQ(classlog::KindsText(r.rows[5].row.picks), "5:6");
    EXPECT_EQ(r.rows[4].row.seconds, 200);
    EXPECT_FALSE(r.rows[1].row.solved);
  }
}

// The game goes on appending to a file saved back that way.
TEST(ReadLog, RowsAppendedToASavedBackFileReadToo) {
  // Makes the temporary folder the working directory, so the bare file name below stays inside it.
  ScopedTempDir dir;
  const std::string saved = Fixture("libreoffice_hu.csv");
  WriteFileBytes("eredmenyek.csv", std::vector<std::uint8_t>(saved.begin(), saved.end()));
  classlog::Row row;
  row.time = "2026-12-26T09:00:00+01:00";
  row.name = "Zsófi";
  row.solved = true;
  row.good = 8, row.percent = 100, row.seconds = 50;
  row.picks = {{"a.a", "a²-b²", 3, 1}};
  ASSERT_EQ(appendfile::AppendLine("eredmenyek.csv", classlog::LogLine(row), classlog::kLogStart),
            0);
  const std::vector<std::uint8_t> bytes = ReadFileBytes("eredmenyek.csv");
  const Read r = ReadAll(std::string(bytes.begin(), bytes.end()));
  EXPECT_TRUE(r.bad.empty());
  ASSERT_EQ(r.rows.size(), 7u);
  EXPECT_EQ(r.rows[6].row.name, "Zsófi");
  EXPECT_EQ(r.rows[6].line, 8);
}

// A kind pair read as a clock time is hour and minute, with seconds allowed only if zero. PM adds
// 12 except at 12 itself: 01:14:00 PM is 13:14, 12:05:00 PM is 12:5. Cases with no expected text
// must be refused.
TEST(ReadLog, KindsTurnedIntoTimesReadBack) {
  const struct {
    const char* kinds;
    const char* read;
  } cases[] = {{"4:9", "4:9"},         {"04:09", "4:9"},         {"04:09:00", "4:9"},
               {"04:09:00 AM", "4:9"}, {"01:14:00 PM", "13:14"}, {"12:05:00 PM", "12:5"},
               {"16:16:00", "16:16"},  {"4:09:30", ""},          {"17:1", ""},
               {"4:9 XM", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds);
    const Read r =
        ReadAll("2026-12-25T10:15:03+01:00;A;a;p;kész;8;1;89;95;x ≠ y;" + std::string(c.kinds));
    if (c.read[0]) {
      ASSERT_EQ(r.rows.size(), 1u);
      EXPECT_EQ(classlog::KindsText(r.rows[0].row.picks), c.read);
    } else {
      EXPECT_EQ(r.bad, std::vector<int>{1});
    }
  }
}

}  // namespace
