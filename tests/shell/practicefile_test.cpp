// The play folder's practice file as the shell reads it at the title, and what the
// console tells about it at the end of the run.
#include "shell/practicefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/ioerror.h"
#include "support/files.h"

namespace {

// The text goes out byte for byte, so a test spells the byte order mark and the CR LF line ends
// itself.
void Write(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(PracticeFile, PracticeIsOfferedWhileTheFolderHoldsTheFile) {
  ScopedTempDir dir;
  EXPECT_FALSE(PracticeIsOn("."));
  EXPECT_FALSE(ReadPracticeFile(".").present);
  // A folder of that name is no practice file.
  ASSERT_EQ(::mkdir("gyakorlas.txt", 0755), 0);
  // The folder is made by a relative name and looked up through dir.Path(), so the check rests on
  // the temporary folder being the working folder as well.
  EXPECT_FALSE(PracticeIsOn(dir.Path()));
  EXPECT_FALSE(ReadPracticeFile(dir.Path() + "/").present);
  // The name has to be free again before TurnPracticeOn puts a file there.
  ASSERT_EQ(::rmdir("gyakorlas.txt"), 0);

  std::string console;
  ASSERT_EQ(TurnPracticeOn(dir.Path(), console), 0);
  EXPECT_TRUE(PracticeIsOn("."));
  const PracticeFileReading all = ReadPracticeFile(dir.Path());
  EXPECT_TRUE(all.present);
  EXPECT_EQ(all.plan.kinds, kAllKinds);
  EXPECT_TRUE(PracticeFileLines(all).empty());
}

TEST(PracticeFile, TheKindsAndTheUnreadableLinesOfTheTeachersFile) {
  ScopedTempDir dir;
  // Four lines: a byte order mark with a # comment, a 4 followed by other text, a word without a
  // number, and a bare 9. The kinds become 4 and 9.
  Write("gyakorlas.txt", "\xEF\xBB\xBF# csak ezek\r\n4  (a+b)²\r\nkilenc\r\n9\r\n");
  const PracticeFileReading reading = ReadPracticeFile(".");
  EXPECT_TRUE(reading.present);
  EXPECT_EQ(reading.error, 0);
  EXPECT_EQ(reading.plan.kinds, KindBit(4) | KindBit(9));
  // The comment counts as a line, so "kilenc" is the third; it is quoted without its carriage
  // return.
  EXPECT_EQ(PracticeFileLines(reading),
            std::vector<std::string>{
                "A gyakorlas.txt 3. sora kimaradt, mert nem 1 és 16 közötti számmal vagy # jellel "
                "kezdődik: \"kilenc\""});
}

TEST(PracticeFile, AFileThatCannotBeReadIsToldAndAllKindsArePractised) {
  // The failure is set by hand, so no unreadable file is needed; the plan stays untouched, which
  // makes the last check one of its default.
  PracticeFileReading reading;
  reading.present = true;
  reading.error = ioerror::kAccessDenied;
  EXPECT_EQ(PracticeFileLines(reading),
            std::vector<std::string>{
                "A gyakorlas.txt nem olvasható (a fájl vagy a mappa írásvédett), ezért a "
                "gyakorlás mind a 16 azonosságot felhasználja."});
  EXPECT_EQ(reading.plan.kinds, kAllKinds);
}

}  // namespace
