// The teacher's report from a small log whose figures are known.
#include "classlog/report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "classlog/logread.h"
#include "classlog/row.h"
#include "classlog/summary.h"
#include "support/files.h"

namespace {

// Rows out of time order, as a spreadsheet's sorting may leave them; line 6 unreadable.
const std::string kFixture =
    std::string(classlog::kLogStart) +
    "2026-12-01T08:00:00+01:00;Anna;anna.k;pc1;kész;8;2;80;100;"
    "(a+b)² ≠ a² + ab | a²-b² ≠ (a-b)²;4:9 | 1:2\r\n"
    "2026-12-03T08:00:00+01:00;Anna;anna.k;pc1;kész;8;4;67;200;"
    "a² + ab ≠ (a+b)² | (a+b)² ≠ a² + ab | a²-b² ≠ a.a | a.a ≠ a²-b²;9:4 | 4:9 | 1:3 | 3:1\r\n"
    "2026-12-02T08:00:00+01:00;Anna;anna.k;pc1;kész;8;0;100;90;;\r\n"
    "2026-12-02T09:00:00+01:00;Béla;bela;pc2;feladta;1;3;25;40;"
    "(a+b)² ≠ a² + ab | a²-b² ≠ (a-b)² | a.a ≠ (a+b)²;4:9 | 1:2 | 3:4\r\n"
    "ez nem egy sor\r\n"
    "2026-12-04T10:00:00+01:00;;csaba.k;pc3;kész;8;1;89;120;a²-b² ≠ (a-b)²;1:2\r\n"
    "2026-12-04T11:00:00+01:00;Ábel;abel;pc4;kész;8;0;100;95;;\r\n"
    "2026-12-04T12:00:00+01:00;Ábel;abel;pc4;kész;8;0;100;80;;\r\n"
    "2026-11-30T07:00:00+01:00;Bence <3;bence;pc5;feladta;0;0;0;5;;\r\n";

// Works out the figures of kFixture by hand, so any edit to its rows changes several expectations
// here and in the page test below.
TEST(Summarize, GivesTheFixturesFigures) {
  const classlog::ClassSummary s = classlog::Summarize(kFixture);
  // The earliest time is on the file's last line, so the period has to come from comparing times,
  // not from the first and last rows.
  EXPECT_EQ(s.firstTime, "2026-11-30T07:00:00+01:00");
  EXPECT_EQ(s.lastTime, "2026-12-04T12:00:00+01:00");
  // The fixture has nine lines after the header; the unreadable one counts neither as solved nor
  // as given up, which leaves 6 + 2.
  EXPECT_EQ(s.exercises, 8);
  EXPECT_EQ(s.solved, 6);
  EXPECT_EQ(s.givenUp, 2);
  EXPECT_EQ(s.badLines, std::vector<int>{6});

  ASSERT_EQ(s.pupils.size(), 5u);
  std::vector<std::string> names;
  for (const auto& p : s.pupils) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ábel", "Anna", "Béla", "Bence <3", "csaba.k"}));

  const classlog::PupilSummary& abel = s.pupils[0];
  EXPECT_EQ(abel.bestPercent, 100);
  // Both of Ábel's boards reach 100 percent, in 95 and 80 seconds; the quicker one gives the best
  // time.
  EXPECT_EQ(abel.bestSeconds, 80);
  const classlog::PupilSummary& anna = s.pupils[1];
  EXPECT_EQ(anna.exercises, 3);
  EXPECT_EQ(anna.solved, 3);
  EXPECT_EQ(anna.bestPercent, 100);
  EXPECT_EQ(anna.bestSeconds, 90);
  // The middle one of 67, 80 and 100. File order would give 67 here, so the values must be sorted
  // first.
  EXPECT_EQ(anna.medianPercent, 80);
  EXPECT_EQ(anna.progress, (std::vector<int>{80, 100, 67}));  // oldest first
  EXPECT_EQ(anna.lastPlayed, "2026-12-03T08:00:00+01:00");
  const classlog::PupilSummary& bela = s.pupils[2];
  EXPECT_EQ(bela.exercises, 1);
  EXPECT_EQ(bela.solved, 0);
  // Béla's only board was given up at 25 percent. Only solved boards count for the best and the
  // median, and -1 stands for having none.
  EXPECT_EQ(bela.bestPercent, -1);
  EXPECT_EQ(bela.medianPercent, -1);
  EXPECT_TRUE(bela.progress.empty());
  EXPECT_EQ(s.pupils[4].medianPercent, 89);  // the login name stands for an empty name

  // All sixteen kinds are listed, also those that were not confused.
  ASSERT_EQ(s.kinds.size(), 16u);
  // A wrong pick counts for both of its kinds, on given-up boards too. Kind 1 gets 1 from Anna's
  // first row, 2 from her second, 1 from Béla and 1 from csaba.k, 5 in all. Equal counts are
  // ordered by the kind's number, so 1 comes before 4.
  const std::vector<std::pair<int, int>> top = {{1, 5}, {4, 5}, {9, 4}, {2, 3}, {3, 3}, {5, 0}};
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(s.kinds[i].kind, top[i].first) << i;
    EXPECT_EQ(s.kinds[i].count, top[i].second) << i;
  }

  // The two orders of a pair are one entry: (a+b)² with a² + ab occurs once in Anna's first row,
  // twice in her second, once each way round, and once in Béla's, 4 in all.
  ASSERT_EQ(s.pairs.size(), 4u);
  EXPECT_EQ(s.pairs[0].first, "(a+b)²");
  EXPECT_EQ(s.pairs[0].second, "a² + ab");
  EXPECT_EQ(s.pairs[0].count, 4);
  // The log writes this pair with a²-b² first, so the order within an entry is not simply that of
  // the first row found.
  EXPECT_EQ(s.pairs[1].first, "(a-b)²");
  EXPECT_EQ(s.pairs[1].count, 3);
  EXPECT_EQ(s.pairs[2].first, "a.a");
  EXPECT_EQ(s.pairs[2].second, "a²-b²");
  EXPECT_EQ(s.pairs[2].count, 2);
}

TEST(Summarize, MedianOfAnEvenCountRoundsHalvesUp) {
  const std::string log = std::string(classlog::kLogStart) +
                          "2026-12-01T08:00:00+01:00;Dóra;d;p;kész;8;1;89;50;;\r\n"
                          "2026-12-01T09:00:00+01:00;Dóra;d;p;kész;8;2;80;50;;\r\n";
  EXPECT_EQ(classlog::Summarize(log).pupils.at(0).medianPercent, 85);  // 84.5
}

// Rows tallied from two logs, as from a teacher's folder of handed-in files, give the
// figures of the one log that holds them all.
TEST(Summarize, RowsOfTwoLogsTallyAsOneLog) {
  const std::size_t half = kFixture.find("2026-12-02T09:00");
  const std::string logs[] = {kFixture.substr(0, half),
                              std::string(classlog::kLogStart) + kFixture.substr(half)};
  classlog::ClassTally tally;
  for (const std::string& log : logs) {
    std::vector<int> bad;
    classlog::ReadLog(
        log, [&tally](const classlog::ReadRow& r) { classlog::TallyRow(tally, r); }, bad);
  }
  classlog::ClassSummary whole = classlog::Summarize(kFixture);
  whole.badLines.clear();
  EXPECT_EQ(classlog::ReportHtml(classlog::SummaryOf(tally)), classlog::ReportHtml(whole));
}

// Practice boards: counted apart, ranking nothing, their confusions the class's; the
// report without them is the page it always was.
TEST(Summarize, PracticeBoardsAreCountedApartAndTheirConfusionsWithTheClasss) {
  const std::string log = std::string(classlog::kLogStart) +
                          "2026-12-01T08:00:00+01:00;Dóra;d;p;kész;8;2;80;50;;\r\n"
                          "2026-12-01T08:10:00+01:00;Dóra;d;p;gyakorlás;8;0;100;20;;\r\n"
                          "2026-12-01T08:20:00+01:00;Dóra;d;p;gyakorlás, feladta;3;5;38;300;"
                          "(a+b)² ≠ a² + ab;4:9\r\n";
  const classlog::ClassSummary s = classlog::Summarize(log);
  EXPECT_TRUE(s.badLines.empty());
  EXPECT_EQ(s.exercises, 3);
  EXPECT_EQ(s.practice, 2);
  ASSERT_EQ(s.pupils.size(), 1u);
  const classlog::PupilSummary& dora = s.pupils[0];
  EXPECT_EQ(dora.exercises, 1);
  EXPECT_EQ(dora.solved, 1);
  EXPECT_EQ(dora.practice, 2);
  EXPECT_EQ(dora.bestPercent, 80);  // not the practice board's 100
  EXPECT_EQ(dora.bestSeconds, 50);
  EXPECT_EQ(dora.medianPercent, 80);
  EXPECT_EQ(dora.progress, std::vector<int>{80});
  EXPECT_EQ(dora.lastPlayed, "2026-12-01T08:20:00+01:00");
  EXPECT_EQ(s.kinds[0].kind, 4);
  EXPECT_EQ(s.kinds[0].count, 1);
  const std::string html = classlog::ReportHtml(s);
  EXPECT_NE(html.find("<th>Kész</th><th>Gyakorlás</th>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>Dóra</td><td>1</td><td>1</td><td>2</td><td>80</td>"),
            std::string::npos);
  EXPECT_NE(html.find("Ebből gyakorlás<b>2</b>"), std::string::npos);
  // Without practice rows: no such column.
  const std::string timed = classlog::ReportHtml(classlog::Summarize(kFixture));
  EXPECT_EQ(timed.find("Gyakorlás"), std::string::npos);
  EXPECT_EQ(timed.find("gyakorlás"), std::string::npos);
}

// Checks that the piece is in the page and returns where, so that two calls can be compared for
// order. A missing piece is reported and gives npos, and the test goes on.
std::size_t At(const std::string& html, const std::string& piece) {
  const std::size_t at = html.find(piece);
  EXPECT_NE(at, std::string::npos) << piece;
  return at;
}

TEST(ReportHtml, IsOneSelfContainedHungarianPage) {
  const std::string html = classlog::ReportHtml(classlog::Summarize(kFixture));
  // With a start position of 0, rfind can match only at the very beginning, so this tests for a
  // prefix.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  At(html, "<html lang=\"hu\">");
  At(html, "<meta charset=\"utf-8\">");
  At(html, "name=\"viewport\"");
  At(html, "@media print{@page{size:A4");
  // Nothing to run and nothing to fetch: it opens from a USB stick with no network.
  for (const char* outside : {"<script", "http:", "https:", "//", " src=", "href=", "url(",
                              "@import", "<link", "<iframe", "<img", "<object"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;

  // 1. the period and the counts
  At(html, "2026-11-30 07:00 – 2026-12-04 12:00");
  At(html, "Feladatok<b>8</b>");
  At(html, "Megoldva<b>6</b>");
  At(html, "Feladta<b>2</b>");
  At(html, "Tanulók<b>5</b>");
  // 2. the table in Hungarian order, the name escaped
  At(html,
     "<tr><td>Anna</td><td>3</td><td>3</td><td>100</td><td>90</td><td>80</td><td>2026-12-03 "
     "08:00</td></tr>");
  // The -1 values of the summary must show as dashes, not as numbers.
  At(html, "<tr><td>Béla</td><td>1</td><td>0</td><td>–</td><td>–</td><td>–</td>");
  EXPECT_LT(At(html, "<td>Ábel</td>"), At(html, "<td>Anna</td>"));
  EXPECT_LT(At(html, "<td>Béla</td>"), At(html, "<td>Bence &lt;3</td>"));
  // Searches the whole page, so the unescaped name may not turn up in a chart's caption either.
  EXPECT_EQ(html.find("Bence <3"), std::string::npos);
  // 3. a chart for each pupil with solved boards: Anna's three points
  const std::size_t annaChart = At(html, "<figcaption>Anna</figcaption><svg");
  // The end of Anna's figure bounds the count, so the points of later charts are left out. When no
  // circle is left, find gives npos, the largest value, which also ends the loop.
  const std::size_t annaEnd = html.find("</figure>", annaChart);
  std::size_t circles = 0;
  for (std::size_t at = html.find("<circle", annaChart); at < annaEnd;
       at = html.find("<circle", at + 1))
    ++circles;
  EXPECT_EQ(circles, 3u);
  At(html, "<figcaption>Béla</figcaption><p class=\"note\">Nincs megoldott feladat.</p>");
  // 4. the identities, most confused first, and the pairs with their counterexamples
  EXPECT_LT(At(html, "(a−b)(a+b) = a² − b²</span>"), At(html, "(a+b)² = a² + 2ab + b²</span>"));
  EXPECT_LT(At(html, "(a+b)² = a² + 2ab + b²</span>"), At(html, "a(a+b) = a² + ab</span>"));
  At(html, "<b>(a+b)² ≠ a² + ab</b> – 4 alkalommal");
  // At these values (1+2)² is 9 and 1 + 1·2 is 3, which shows the pupil that the two texts differ.
  At(html, "a = 1, b = 2: (a+b)² = 9, a² + ab = 3");
  At(html, "a = 1, b = 2: (a-b)² = 1, a²-b² = -3");
  // 5. the line that could not be read
  At(html, "1 sort nem sikerült beolvasni");
  At(html, "A sorok száma: 6.");
}

TEST(ReportHtml, ListsRunsOfUnreadableLinesAndSaysWhenAllRead) {
  std::string log(classlog::kLogStart);
  for (int line = 2; line <= 12; ++line)
    log += (line == 3 || line == 4 || (line >= 7 && line <= 10))
               ? "rossz\r\n"
               : "2026-12-01T08:00:00+01:00;Dóra;d;p;kész;8;0;100;50;;\r\n";
  const std::string html = classlog::ReportHtml(classlog::Summarize(log));
  At(html, "6 sort nem sikerült beolvasni");
  At(html, "A sorok száma: 3, 4, 7–10.");

  // A log with only its header is valid: it has no bad lines and no exercises, and the page must
  // say so instead of failing.
  const std::string empty = classlog::ReportHtml(classlog::Summarize(classlog::kLogStart));
  At(empty, "A napló minden sora olvasható volt.");
  At(empty, "Még nincs befejezett feladat a naplóban.");
  At(empty, "Feladatok<b>0</b>");
}

// Many boards: the chart draws the averages of runs of boards, not every board.
TEST(ReportHtml, ChartsManyBoardsAsAveragesOfRuns) {
  // The seconds repeat after 60 boards, so the second half gets the offset +01:00 to keep the
  // times distinct. That puts it an hour before the first half, but scores alternate between 0 and
  // 100 in both, so neighbours in time order still average 50.
  std::string log(classlog::kLogStart);
  for (int i = 0; i < 120; ++i)
    log += "2026-12-01T08:00:" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) +
           "+0" + std::to_string(i / 60) + ":00;Dóra;d;p;kész;8;0;" + (i % 2 ? "100" : "0") +
           ";50;;\r\n";
  const std::string html = classlog::ReportHtml(classlog::Summarize(log));
  const std::size_t from = At(html, "<polyline");
  // Cuts out the polyline element alone, so that the same digits elsewhere in the page are not
  // counted.
  const std::string points = html.substr(from, html.find("/>", from) - from);
  std::size_t count = 0;
  for (std::size_t at = points.find(",38.0"); at != std::string::npos;
       at = points.find(",38.0", at + 1))
    ++count;
  EXPECT_EQ(count, 60u) << points;  // each run of two boards: 0 and 100, on average 50
  // Point markers belong to charts with few boards, such as Anna's three; a chart of averages has
  // none.
  EXPECT_EQ(html.find("<circle"), std::string::npos);
}

// The whole page of a small class's log, byte for byte: every section, a name and a card
// text to escape, pairs with and without a counterexample, more pairs than the page
// lists, a pupil with more boards than the chart has points, runs of unreadable lines.
// A missing or different page is written as class.actual.html beside the fixture;
// KALVORA_RECORD_GOLDEN=1 records class.html again.
TEST(ReportHtml, GivesTheRecordedPageOfTheClassFixture) {
  const std::string fixtures = std::string(KALVORA_SOURCE_DIR) + "/tests/classlog/fixtures/";
  const std::vector<std::uint8_t> log = ReadFileBytes(fixtures + "class.csv");
  ASSERT_FALSE(log.empty());
  const std::string html =
      classlog::ReportHtml(classlog::Summarize(std::string(log.begin(), log.end())));
  const char* record = std::getenv("KALVORA_RECORD_GOLDEN");
  if (record && std::string(record) == "1")
    WriteFileBytes(fixtures + "class.html", std::vector<std::uint8_t>(html.begin(), html.end()));
  const std::vector<std::uint8_t> bytes = ReadFileBytes(fixtures + "class.html");
  const std::string golden(bytes.begin(), bytes.end());
  if (golden == html) return;
  WriteFileBytes(fixtures + "class.actual.html",
                 std::vector<std::uint8_t>(html.begin(), html.end()));
  std::size_t at = 0;
  while (at < golden.size() && at < html.size() && golden[at] == html[at]) ++at;
  const std::size_t from = at < 60 ? 0 : at - 60;
  FAIL() << "the page differs from class.html from byte " << at << " (" << golden.size()
         << " bytes recorded, " << html.size() << " now); it is in class.actual.html\n"
         << "recorded: " << golden.substr(from, 120) << "\nnow:      " << html.substr(from, 120);
}

}  // namespace
