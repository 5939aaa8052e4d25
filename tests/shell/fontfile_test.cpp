// The font loader against the files a player's folder may hold, and the committed
// MYFONT.DAT itself.
#include "shell/fontfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/text/bitmapfont.h"
#include "gfx/text/codepage.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

// Runs the font loader on files of different sizes, names, modes and folders, and checks how it
// ended, what it printed and what it left in the global bitmapFont. A loader that returns has
// loaded the font; one that fails prints its line and leaves through HeadlessExit with code 0. The
// fixture fills bitmapFont with a marker byte beforehand, and files written from different seeds
// show which one was read. The last test leaves the loader out and looks at the committed font's
// bytes.
const std::string kNotFound = " ■ File MYFONT.DAT not found in current directory !\n";
const std::string kCannotRead = " ■ Error reading MYFONT.DAT file !\n";

// Bytes wrap at 256, so seed 3 gives 3, 10, 17 and so on. Two patterns with different seeds from 0
// to 255 differ at every position, so one font can't pass for another.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return bytes;
}

class FontFileTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    std::memset(bitmapFont.bytes, 0xAA, kFontBytes);
  }
  // Runs the loader; gives the exit code, or -1 when it returned. What it printed is
  // left in printed.
  int Load() {
    // The console keeps growing through a test, so only what this run adds goes into printed.
    const std::size_t before = device.Console().size();
    // A failed load exits with 0, so a plain return needs a value of its own.
    int code = -1;
    try {
      LoadBitmapFont();
    } catch (const HeadlessExit& exit) {
      code = exit.code;
    }
    printed = device.Console().substr(before);
    return code;
  }
  // The size check comes first so that memcmp can't run past a short vector. Bytes after the first
  // kFontBytes don't count, which lets the file of 5000 bytes match.
  bool FontIs(const std::vector<std::uint8_t>& bytes) const {
    return bytes.size() >= kFontBytes &&
           std::memcmp(bitmapFont.bytes, bytes.data(), kFontBytes) == 0;
  }
  bool FontUntouched() const { return FontIs(std::vector<std::uint8_t>(kFontBytes, 0xAA)); }
  ScopedTempDir folder;
  std::string printed;
};

TEST_F(FontFileTest, FilesOfEachSize) {
  struct Case {
    std::size_t size;
    bool loads;
  };
  for (const Case c : {Case{4096, true}, Case{5000, true}, Case{4095, false}, Case{0, false}}) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes");
    // Needed for each case, since the one before may have loaded a font. Every case uses seed 3,
    // so without the refill a partial read of the 4095 bytes would leave the same values and go
    // unseen.
    std::memset(bitmapFont.bytes, 0xAA, kFontBytes);
    const std::vector<std::uint8_t> bytes = Pattern(c.size, 3);
    WriteFileBytes("MYFONT.DAT", bytes);
    const int code = Load();
    if (c.loads) {
      EXPECT_EQ(code, -1);
      EXPECT_TRUE(FontIs(bytes));
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_EQ(code, 0);
      EXPECT_TRUE(FontUntouched()) << "a half-read font was kept";
      EXPECT_EQ(printed, kCannotRead);
    }
    EXPECT_EQ(PendingIoStatus(), 0);
    EXPECT_EQ(ReadFileBytes("MYFONT.DAT"), bytes) << "the font file was changed";
    std::remove("MYFONT.DAT");
  }
}

TEST_F(FontFileTest, FilesThatCannotBeOpenedCountAsNotFound) {
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
      {"missing", [] {}},
      {"a folder", [] { ASSERT_EQ(::mkdir("MYFONT.DAT", 0755), 0); }},
      {"a folder, lower case", [] { ASSERT_EQ(::mkdir("myfont.dat", 0755), 0); }},
      {"read-only",
       [] {
         WriteFileBytes("MYFONT.DAT", Pattern(4096, 1));
         // Anyone may read mode 0444, yet the loader is expected to treat a file without write
         // bits as not found.
         ASSERT_EQ(::chmod("MYFONT.DAT", 0444), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, inside the fixture's own. Without it the MYFONT.DAT folder of one
    // case would still stand in the way of the next.
    ScopedTempDir own;
    std::memset(bitmapFont.bytes, 0xAA, kFontBytes);
    c.make();
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(printed, kNotFound);
    EXPECT_TRUE(FontUntouched());
    EXPECT_EQ(PendingIoStatus(), 0);
  }
}

TEST_F(FontFileTest, LowerCaseNameFirstThenUpperCase) {
  const std::vector<std::uint8_t> lower = Pattern(4096, 1), upper = Pattern(4096, 2);
  WriteFileBytes("myfont.dat", lower);
  EXPECT_EQ(Load(), -1);
  EXPECT_TRUE(FontIs(lower));
  // Both names must exist side by side here, which takes a file system that tells upper from lower
  // case.
  WriteFileBytes("MYFONT.DAT", upper);
  EXPECT_EQ(Load(), -1);
  EXPECT_TRUE(FontIs(lower)) << "the lower-case name comes first";
  std::remove("myfont.dat");
  EXPECT_EQ(Load(), -1);
  EXPECT_TRUE(FontIs(upper));
  EXPECT_EQ(PendingIoStatus(), 0);
}

// An installed copy started in a folder without the font takes the installation's;
// the current folder's own font always comes first.
TEST_F(FontFileTest, InstalledFontOnlyWhenTheFolderHasNone) {
  const std::vector<std::uint8_t> own = Pattern(4096, 1), installed = Pattern(4096, 2);
  ASSERT_EQ(::mkdir("share", 0755), 0);
  WriteFileBytes("share/MYFONT.DAT", installed);
  ASSERT_EQ(::mkdir("play", 0755), 0);
  ASSERT_EQ(::chdir("play"), 0);
  // The path is relative, so it holds only while play is the current folder. The setting stays in
  // force for the Load calls that follow, until it is set again.
  SetInstalledFontFolder("../share");
  EXPECT_EQ(Load(), -1);
  EXPECT_TRUE(FontIs(installed));
  WriteFileBytes("MYFONT.DAT", own);
  EXPECT_EQ(Load(), -1);
  EXPECT_TRUE(FontIs(own)) << "the folder's own font comes first";
  std::remove("MYFONT.DAT");
  // With its own font gone the folder falls back on the installed one, now 100 bytes long. A file
  // that is found but too short gives the reading error, not the not-found line.
  WriteFileBytes("../share/MYFONT.DAT", Pattern(100, 2));
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(printed, kCannotRead);
  SetInstalledFontFolder("../nowhere");
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(printed, kNotFound) << "the message names the current folder, as it always did";
  SetInstalledFontFolder("");
  EXPECT_EQ(PendingIoStatus(), 0);
  ASSERT_EQ(::chdir(".."), 0);
}

// The committed font: every code but the blank ones draws something, and the
// Hungarian letters sit on their codes as their own shapes, not the code page's.
TEST(CommittedFont, CoversEveryCodeWithTheHungarianLetters) {
  const std::vector<std::uint8_t> font = ReadFileBytes(AssetPath("MYFONT.DAT"));
  ASSERT_EQ(font.size(), static_cast<std::size_t>(kFontBytes));
  // Glyphs lie one after another in code order, kGlyphHeight bytes each. The range is not checked,
  // so a code must be from 0 to 255.
  auto glyph = [&font](int code) {
    return std::vector<std::uint8_t>(font.begin() + code * kGlyphHeight,
                                     font.begin() + (code + 1) * kGlyphHeight);
  };
  const std::vector<std::uint8_t> blank(kGlyphHeight, 0);
  for (int code = 0; code < 256; ++code) {
    const bool isBlank = code == 0x00 || code == 0x20 || code == 0xFF;
    // Checks both ways: the three blank codes must be empty, and no other code may be.
    EXPECT_EQ(glyph(code) == blank, isBlank) << "code " << code;
  }
  // Each accented letter keeps its base letter's lower rows but has its own accent.
  struct Pair {
    char32_t letter, sibling;
  };
  for (const Pair p : {Pair{U'ő', U'ö'}, Pair{U'ű', U'ü'}, Pair{U'Í', U'I'}, Pair{U'Á', U'A'},
                       Pair{U'Ó', U'O'}, Pair{U'Ú', U'U'}, Pair{U'Ő', U'Ö'}, Pair{U'Ű', U'Ü'}}) {
    const int code = codepage::FromUnicode(p.letter);
    const int sibling = codepage::FromUnicode(p.sibling);
    SCOPED_TRACE(testing::Message() << "code " << code);
    // Stops before glyph is called, as a negative code would read in front of the font's first
    // byte.
    ASSERT_GT(code, 0);
    const std::vector<std::uint8_t> mine = glyph(code), theirs = glyph(sibling);
    EXPECT_NE(mine, theirs);
    // The glyphs differ as a whole but match from row 4 down, so the difference must lie in the
    // top four rows, where the accent is.
    EXPECT_TRUE(std::equal(mine.begin() + 4, mine.end(), theirs.begin() + 4));
  }
  // The loop would pass wherever the letters sat, so three of the codes are pinned here.
  EXPECT_EQ(codepage::FromUnicode(U'ő'), 0x93);
  EXPECT_EQ(codepage::FromUnicode(U'ű'), 0x96);
  EXPECT_EQ(codepage::FromUnicode(U'Í'), 0x8D);
}

}  // namespace
