// The log as the program turns it on, writes to it and makes the report from it.
#include "shell/classlogfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "files/appendfile.h"
#include "files/ioerror.h"
#include "support/files.h"

namespace {

// Turns the raw bytes into a string without any newline translation, so comparisons with kLogStart
// also cover the "\r\n" line ends.
std::string Contents(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The temporary folder must come first: the log is turned on by its full path but read back by
// bare name, which works because the folder is also the current one.
TEST(TurnClassLogOn, CreatesTheHeaderOnlyLogOrLeavesAnExistingOne) {
  ScopedTempDir dir;
  std::string console;
  EXPECT_EQ(classlog::TurnClassLogOn(dir.Path(), console), 0);
  EXPECT_EQ(Contents("eredmenyek.csv"), classlog::kLogStart);
  EXPECT_NE(console.find("Az eredménynapló bekapcsolva: "), std::string::npos) << console;
  EXPECT_NE(console.find("eredmenyek.csv\n"), std::string::npos) << console;
  EXPECT_NE(console.find("sehova nem küldi el"), std::string::npos) << console;

  // The extra line makes this log differ from a fresh one, so a second call that rewrote the file
  // would fail the comparison below.
  const std::string kept = std::string(classlog::kLogStart) + "sor\r\n";
  WriteFileBytes("eredmenyek.csv", std::vector<std::uint8_t>(kept.begin(), kept.end()));
  console.clear();
  EXPECT_EQ(classlog::TurnClassLogOn(".", console), 0);
  EXPECT_EQ(Contents("eredmenyek.csv"), kept);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // The message must give the folder's full path even though the call passed ".".
  EXPECT_EQ(console.rfind("Az eredménynapló már be van kapcsolva: " + dir.Path(), 0), 0u)
      << console;
}

TEST(TurnClassLogOn, AFolderThatTakesNoFileIsReported) {
  ScopedTempDir dir;
  // Mode 0555 lets the folder be entered and listed but takes away the right to create files in
  // it.
  ASSERT_EQ(::mkdir("shut", 0555), 0);
  std::string console;
  EXPECT_EQ(classlog::TurnClassLogOn("shut", console), 1);
  EXPECT_FALSE(appendfile::FileExists("shut/eredmenyek.csv"));
  EXPECT_EQ(console,
            "Az eredménynaplót nem sikerült létrehozni (shut/eredmenyek.csv): a fájl vagy "
            "a mappa írásvédett.\n");

  // Here the folder is writable, but the log's own name is taken by a folder, which must give a
  // different reason from the one above.
  ASSERT_EQ(::mkdir("taken", 0755), 0);
  ASSERT_EQ(::mkdir("taken/eredmenyek.csv", 0755), 0);
  console.clear();
  EXPECT_EQ(classlog::TurnClassLogOn("taken", console), 1);
  EXPECT_EQ(console,
            "Az eredménynaplót nem sikerült létrehozni (taken/eredmenyek.csv): ezen a néven "
            "egy mappa van.\n");
}

TEST(WriteClassReport, WithoutALogSaysHowToTurnItOn) {
  ScopedTempDir dir;
  std::string console;
  EXPECT_EQ(classlog::WriteClassReport(".", console), 1);
  EXPECT_NE(console.find("kalvora2 --naplo"), std::string::npos) << console;
  EXPECT_FALSE(appendfile::FileExists("eredmenyek.html"));
}

TEST(WriteClassReport, WritesThePageBesideTheLog) {
  ScopedTempDir dir;
  ASSERT_EQ(::mkdir("osztaly", 0755), 0);
  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn("osztaly", console), 0);
  classlog::Row row;
  row.time = "2026-12-25T10:15:03+01:00";
  row.name = "Anna";
  row.solved = true;
  row.good = 8, row.percent = 100, row.seconds = 42;
  ASSERT_EQ(classlog::AppendClassLogRow("osztaly/eredmenyek.csv", row), 0);
  // Adds a line cut off inside its time, as a partial write would leave it. The report must still
  // succeed, count this line as unreadable and keep Anna's row.
  const std::string torn = Contents("osztaly/eredmenyek.csv") + "2026-12-25T10:2";
  WriteFileBytes("osztaly/eredmenyek.csv", std::vector<std::uint8_t>(torn.begin(), torn.end()));
  console.clear();
  EXPECT_EQ(classlog::WriteClassReport("osztaly", console), 0);
  EXPECT_EQ(console, "A jelentés elkészült: " + dir.Path() +
                         "/osztaly/eredmenyek.html\n1 sort nem sikerült beolvasni a naplóból; a "
                         "jelentés a végén felsorolja őket.\n");
  const std::string html = Contents("osztaly/eredmenyek.html");
  EXPECT_NE(html.find("<td>Anna</td><td>1</td><td>1</td><td>100</td><td>42</td>"),
            std::string::npos);
  // The total is 3 with only one row appended and one torn line, so it counts more than the
  // readable results.
  EXPECT_NE(html.find("A sorok száma: 3."), std::string::npos);
}

TEST(AppendClassLogRow, FailuresGiveOneHungarianLineAndLeaveTheFile) {
  ScopedTempDir dir;
  classlog::Row row;
  // Appending never creates the log, because a missing file means that logging is off.
  EXPECT_EQ(classlog::AppendClassLogRow("eredmenyek.csv", row),
            ioerror::kFileNotFound);  // turned off meanwhile
  EXPECT_FALSE(appendfile::FileExists("eredmenyek.csv"));

  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
  // Mode 0444 refuses the append yet keeps the file readable, so its unchanged contents can be
  // checked afterwards.
  ASSERT_EQ(::chmod("eredmenyek.csv", 0444), 0);
  const int error = classlog::AppendClassLogRow("eredmenyek.csv", row);
  EXPECT_EQ(error, ioerror::kAccessDenied);
  EXPECT_EQ(Contents("eredmenyek.csv"), classlog::kLogStart);
  EXPECT_EQ(classlog::AppendFailureLine(error),
            "Az eredménynaplót nem sikerült írni: a fájl vagy a mappa írásvédett.");
}

// Related errors share one reason; the last case has no wording of its own and falls back to its
// number, 4.
TEST(ErrorReason, EachErrorNumberOfTheFileLayerSaysWhy) {
  const struct {
    int error;
    const char* reason;
  } cases[] = {
      {ioerror::kAccessDenied, "a fájl vagy a mappa írásvédett"},
      {ioerror::kDiskFull, "nincs elég hely a lemezen"},
      {ioerror::kFileNotFound, "nincs ilyen fájl vagy mappa"},
      {ioerror::kPathNotFound, "nincs ilyen fájl vagy mappa"},
      {ioerror::kIsAFolder, "ezen a néven egy mappa van"},
      {ioerror::kReadFault, "a lemez írása vagy olvasása nem sikerült"},
      {ioerror::kWriteFault, "a lemez írása vagy olvasása nem sikerült"},
      {ioerror::kTooManyOpenFiles, "hiba történt (4)"},
  };
  for (const auto& c : cases) EXPECT_EQ(classlog::ErrorReason(c.error), c.reason) << c.error;
}

// "2026-12-25T10:15:03+01:00": 'd' a digit, '+' a sign, anything else itself.
bool FitsShape(const std::string& text, const std::string& shape) {
  // Equal lengths are required first, which keeps text[i] within range in the loop.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = text[i];
    if (shape[i] == 'd'   ? c < '0' || c > '9'
        : shape[i] == '+' ? c != '+' && c != '-'
                          : c != shape[i])
      return false;
  }
  return true;
}

TEST(StampRow, NamesTheMomentTheUserAndTheMachine) {
  classlog::Row row;
  classlog::StampRow(row);
  // Only the form is checked, not the ranges: month 99 would pass, while a time ending in "Z"
  // instead of an offset would fail on its length, 20 against 25.
  EXPECT_TRUE(FitsShape(row.time, "dddd-dd-ddTdd:dd:dd+dd:dd")) << row.time;
  // The user and machine differ wherever the test runs, so it can only require that both are
  // filled in.
  EXPECT_FALSE(row.login.empty());
  EXPECT_FALSE(row.host.empty());
}

}  // namespace
