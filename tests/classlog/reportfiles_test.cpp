// The report of a teacher's folder: the class's log and the results pupils handed in
// from the browser, each row counted once however often it was handed in.
#include "classlog/reportfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "classlog/row.h"
#include "shell/classlogfiles.h"
#include "support/files.h"

namespace {

const std::string kHeader(classlog::kLogStart);

// Two boards the desktop logged, with its login and machine names.
const std::string kDesktopLog = kHeader +
                                "2026-01-05T08:00:00+01:00;Anna;anna.k;pc1;kész;8;2;80;100;"
                                "(a+b)² ≠ a² + ab | a²-b² ≠ (a-b)²;4:9 | 1:2\r\n"
                                "2026-01-05T08:10:00+01:00;Béla;bela;pc2;feladta;0;0;0;5;;\r\n";
// Handed in from the browser at home: no login, no machine.
const std::string kAnnaAtHome =
    kHeader +
    "2026-01-05T17:02:11+01:00;Anna;;;kész;8;1;89;75;a²-b² ≠ (a-b)²;1:2\r\n"
    "2026-01-05T17:05:40+01:00;Anna;;;kész;8;0;100;61;;\r\n";

void Write(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string Contents(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string From(const std::string& html, const std::string& piece) {
  const std::size_t at = html.find(piece);
  EXPECT_NE(at, std::string::npos) << piece;
  return at == std::string::npos ? std::string() : html.substr(at);
}

std::string Before(const std::string& html, const std::string& piece) {
  const std::size_t at = html.find(piece);
  EXPECT_NE(at, std::string::npos) << piece;
  return html.substr(0, at);
}

const std::string kFixtures = std::string(KALVORA_SOURCE_DIR) + "/tests/classlog/fixtures/";

// The fixture folder: the desktop's log, two files handed in from the browser and one
// of them again as the browser names a second download, beside a file of another kind.
const char* const kFolderFiles[] = {"eredmenyek.csv", "eredmenyek-Anna-2026-01-05.csv",
                                    "eredmenyek-Anna-2026-01-05 (1).csv",
                                    "eredmenyek-Béla-2026-01-06.csv", "jegyzet.csv"};

// Its page is pinned byte for byte in folder.html, which the browser's report page is
// checked against too; KALVORA_RECORD_GOLDEN=1 records it again.
TEST(ClassReportOfAFolder, CountsEachRowOnceAndNamesEveryFileRead) {
  ScopedTempDir dir;
  for (const char* name : kFolderFiles) Write(name, Contents(kFixtures + "folder/" + name));
  Write("eredmenyek.html", "régi");
  std::string console;
  ASSERT_EQ(classlog::WriteClassReport(".", console), 0) << console;
  EXPECT_EQ(console, "A jelentés elkészült: " + dir.Path() +
                         "/eredmenyek.html\nBeolvasott fájlok: 4, bennük 7 sor; 2 sor egy "
                         "előző fájlban is szerepelt, ezek csak egyszer számítanak.\n1 sort "
                         "nem sikerült beolvasni; a jelentés a végén felsorolja őket.\n");
  const std::string html = Contents("eredmenyek.html");
  EXPECT_NE(html.find("Feladatok<b>5</b>"), std::string::npos);
  EXPECT_NE(html.find("Megoldva<b>4</b>"), std::string::npos);
  EXPECT_NE(html.find("Feladta<b>1</b>"), std::string::npos);
  EXPECT_NE(html.find("Tanulók<b>2</b>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>Anna</td><td>3</td><td>3</td><td>100</td><td>61</td><td>89</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>Béla</td><td>2</td><td>1</td><td>80</td><td>90</td><td>80</td>"),
            std::string::npos);
  // Anna's wrong pick at home counts once, not once for each copy of her file.
  EXPECT_NE(html.find("<b>(a-b)² ≠ a²-b²</b> – 2 alkalommal"), std::string::npos);
  EXPECT_EQ(html.find("Csaba"), std::string::npos);  // jegyzet.csv is not read
  EXPECT_EQ(From(html, "<section>\n<h2>Beolvasott fájlok</h2>"),
            "<section>\n<h2>Beolvasott fájlok</h2>\n<p class=\"note\">A jelentés ezekből a "
            "fájlokból készült. Egy sor, amely több fájlban is szerepel (például ha ugyanazt "
            "a fájlt kétszer adták be), csak egyszer számít.</p>\n<ul>\n"
            "<li><b>eredmenyek.csv</b>: 2 sor. Minden sora olvasható volt.</li>\n"
            "<li><b>eredmenyek-Anna-2026-01-05.csv</b>: 2 sor. Minden sora olvasható volt.</li>\n"
            "<li><b>eredmenyek-Anna-2026-01-05 (1).csv</b>: 2 sor, mind szerepelt egy előző "
            "fájlban is. Minden sora olvasható volt.</li>\n"
            "<li><b>eredmenyek-Béla-2026-01-06.csv</b>: 1 sor. 1 sort nem sikerült beolvasni, "
            "ezek kimaradtak a jelentésből. A sorok száma: 3.</li>\n"
            "</ul>\n</section>\n<p class=\"note\">A jelentés a fenti fájlokból készült; a "
            "program semmit nem küld el sehova.</p>\n</body>\n</html>\n");

  // Up to its last section the page is the page of one log holding each row once.
  const std::string anna = Contents(kFixtures + "folder/eredmenyek-Anna-2026-01-05.csv");
  const std::string bela = Contents(kFixtures + "folder/eredmenyek-Béla-2026-01-06.csv");
  const std::string oneLog = Contents(kFixtures + "folder/eredmenyek.csv") +
                             anna.substr(kHeader.size()) +
                             bela.substr(kHeader.size(), bela.find("ez nem") - kHeader.size());
  const std::string page = classlog::ReportHtml(classlog::Summarize(oneLog));
  EXPECT_EQ(Before(html, "<section>\n<h2>Beolvasott"),
            Before(page, "<section>\n<h2>Olvashatatlan"));

  const char* record = std::getenv("KALVORA_RECORD_GOLDEN");
  if (record && std::string(record) == "1") Write(kFixtures + "folder.html", html);
  EXPECT_EQ(html, Contents(kFixtures + "folder.html")) << "the page differs from folder.html";
}

// The log alone keeps its page byte for byte: the recorded page of the class fixture.
TEST(ClassReportOfAFolder, OfTheLogAloneIsTheLogsOwnPage) {
  ScopedTempDir dir;
  Write("eredmenyek.csv", Contents(kFixtures + "class.csv"));
  std::string console;
  ASSERT_EQ(classlog::WriteClassReport(".", console), 0) << console;
  EXPECT_EQ(Contents("eredmenyek.html"), Contents(kFixtures + "class.html"));
  EXPECT_EQ(console, "A jelentés elkészült: " + dir.Path() +
                         "/eredmenyek.html\n7 sort nem sikerült beolvasni a naplóból; a "
                         "jelentés a végén felsorolja őket.\n");
}

// A folder of handed-in files is a report's input too; a folder of neither is not.
TEST(ClassReportOfAFolder, HandedInFilesWithoutALogMakeAReport) {
  ScopedTempDir dir;
  Write("jegyzet.csv", kAnnaAtHome);
  std::string console;
  EXPECT_EQ(classlog::WriteClassReport(".", console), 1);
  EXPECT_NE(console.find("eredmenyek-*.csv"), std::string::npos) << console;
  EXPECT_NE(console.find("kalvora2 --naplo"), std::string::npos) << console;
  EXPECT_FALSE(classlog::LogIsOn("."));

  ASSERT_EQ(::mkdir("osztaly", 0755), 0);
  Write("osztaly/EREDMENYEK-anna-2026-01-05.CSV", kAnnaAtHome);
  console.clear();
  ASSERT_EQ(classlog::WriteClassReport("osztaly", console), 0) << console;
  const std::string html = Contents("osztaly/eredmenyek.html");
  EXPECT_NE(html.find("Feladatok<b>2</b>"), std::string::npos);
  EXPECT_NE(html.find("<li><b>EREDMENYEK-anna-2026-01-05.CSV</b>: 2 sor."), std::string::npos);
  EXPECT_FALSE(classlog::LogIsOn("osztaly"));  // the report turns no log on
}

// A file adds a row only beyond the times the earlier file that held it most did: one
// file keeps all it holds, a second file adds only what is new.
TEST(ClassReportOfFiles, ARowCountsAsOftenAsTheFileHoldingItMost) {
  const std::string row = "2026-01-05T17:02:11+01:00;Anna;;;kész;8;0;100;61;;\r\n";
  const std::string other = "2026-01-05T17:09:00+01:00;Anna;;;kész;8;0;100;58;;\r\n";
  classlog::FilesTally t;
  classlog::TallyFile(t, "eredmenyek-a.csv", kHeader + row + row);
  classlog::TallyFile(t, "eredmenyek-b.csv", kHeader + other + row);
  classlog::TallyFile(t, "eredmenyek-c.csv", kHeader + row + row + row);
  ASSERT_EQ(t.files.size(), 3u);
  EXPECT_EQ(t.files[0].repeated, 0);
  EXPECT_EQ(t.files[1].repeated, 1);
  EXPECT_EQ(t.files[2].repeated, 2);
  const std::string html = classlog::FilesReportHtml(t);
  EXPECT_NE(html.find("Feladatok<b>4</b>"), std::string::npos);  // row three times, other once
  EXPECT_NE(html.find("<li><b>eredmenyek-b.csv</b>: 2 sor, ebből 1 egy előző fájlban is "
                      "szerepelt. Minden sora olvasható volt.</li>"),
            std::string::npos);
  EXPECT_NE(html.find("<li><b>eredmenyek-c.csv</b>: 3 sor, ebből 2 egy előző fájlban is"),
            std::string::npos);
}

// The same fields make the same row whatever the spelling of the file: quotes, the
// formula guard, another separator; one field differing makes another row.
TEST(ClassReportOfFiles, ARowIsItsFieldsAsRead) {
  classlog::FilesTally t;
  classlog::TallyFile(t, "eredmenyek.csv",
                      kHeader +
                          "2026-01-05T08:00:00+01:00;'=Anna;a;pc1;kész;8;1;89;75;"
                          "a²-b² ≠ (a-b)²;1:2\r\n");
  classlog::TallyFile(t, "eredmenyek-a.csv",
                      "időpont,név,felhasználó,gép,eredmény,jó,rossz,százalék,másodperc,"
                      "tévesztések,fajták\n\"2026-01-05T08:00:00+01:00\",'=Anna,a,pc1,kész,8,1,"
                      "89,75,\"a²-b² ≠ (a-b)²\",1:2\n"
                      "2026-01-05T08:00:00+01:00,'=Anna,a,pc1,kész,8,1,89,76,a²-b² ≠ (a-b)²,1:2\n");
  ASSERT_EQ(t.files.size(), 2u);
  EXPECT_EQ(t.files[1].rows, 2);
  EXPECT_EQ(t.files[1].repeated, 1);
}

TEST(ClassReportOfFiles, TheFilesItReadsAndTheirOrder) {
  for (const char* name : {"eredmenyek.csv", "EREDMENYEK.CSV", "eredmenyek-Anna-2026-01-05.csv",
                           "eredmenyek-Ödön-2026-01-05 (1).csv", "Eredmenyek-x.Csv"})
    EXPECT_TRUE(classlog::IsReportFileName(name)) << name;
  for (const char* name : {"eredmenyek.html", "eredmenyek-.csv", "eredmenyek-a.csv.txt",
                           "jegyzet.csv", "eredmenyek_a.csv", "gyakorlas.txt", "eredmenyek"})
    EXPECT_FALSE(classlog::IsReportFileName(name)) << name;

  std::vector<std::string> names = {"eredmenyek-Zoé-2026-01-05.csv",
                                    "eredmenyek-Anna-2026-01-05 (1).csv",
                                    "eredmenyek-Ábel-2026-01-07.csv",
                                    "eredmenyek-Anna-2026-01-05.csv",
                                    "eredmenyek.csv",
                                    "eredmenyek-Csaba-2026-01-05.csv",
                                    "eredmenyek-Cecil-2026-01-05.csv"};
  std::sort(names.begin(), names.end(), classlog::ReadsBefore);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "eredmenyek.csv", "eredmenyek-Ábel-2026-01-07.csv",
                       "eredmenyek-Anna-2026-01-05.csv", "eredmenyek-Anna-2026-01-05 (1).csv",
                       "eredmenyek-Cecil-2026-01-05.csv", "eredmenyek-Csaba-2026-01-05.csv",
                       "eredmenyek-Zoé-2026-01-05.csv"}));
}

// A file the host would not give: named with why, and the report made of the others.
TEST(ClassReportOfFiles, AFileThatCouldNotBeReadIsNamedWithWhy) {
  classlog::FilesTally t;
  classlog::TallyFile(t, "eredmenyek.csv", kDesktopLog);
  classlog::TallyUnreadableFile(t, "eredmenyek-Anna-2026-01-05.csv",
                                "a fájl vagy a mappa írásvédett");
  EXPECT_EQ(classlog::FilesNotes(t.files),
            "Beolvasott fájlok: 1, bennük 2 sor.\nNem sikerült beolvasni ezt a fájlt: "
            "eredmenyek-Anna-2026-01-05.csv (a fájl vagy a mappa írásvédett).\n");
  const std::string html = classlog::FilesReportHtml(t);
  EXPECT_NE(html.find("<li><b>eredmenyek-Anna-2026-01-05.csv</b>: a fájlt nem sikerült "
                      "beolvasni (a fájl vagy a mappa írásvédett).</li>"),
            std::string::npos);
  EXPECT_NE(html.find("Feladatok<b>2</b>"), std::string::npos);
}

}  // namespace
