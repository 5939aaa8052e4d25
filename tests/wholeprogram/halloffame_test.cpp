// The hall of fame through the whole program on the headless device: a solved board
// enters under the name typed, the table reaches the file at the end and is there at
// the next start; and what start-up and shutdown do with a missing, protected, short,
// long or unreadable file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/stats.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

// Once the board of the exercise is on the screen, the player finds every pair at a
// steady pace and then goes on as `after` says.
void SolveWhenDealt(HeadlessDevice& device, std::function<void(HeadlessDevice&)> after) {
  PlayWhenDealt(device, EveryPair, 250, std::move(after));
}

std::vector<std::uint8_t> WithFirstPlace(std::vector<std::uint8_t> file,
                                         std::vector<std::uint8_t> nameBytes, std::int16_t percent,
                                         std::int16_t seconds) {
  // The name overwrites the start of "ismeretlen"; the rest stays behind it.
  file[0] = static_cast<std::uint8_t>(nameBytes.size());
  for (std::size_t i = 0; i < nameBytes.size(); ++i) file[1 + i] = nameBytes[i];
  file[21] = static_cast<std::uint8_t>(percent & 0xFF);
  file[22] = static_cast<std::uint8_t>(percent >> 8);
  file[23] = static_cast<std::uint8_t>(seconds & 0xFF);
  file[24] = static_cast<std::uint8_t>(seconds >> 8);
  return file;
}

TEST(HallOfFameWholeProgram, ASolvedBoardEntersUnderTheTypedNameAndStaysAcrossRuns) {
  ScopedTempDir dir;
  CopyFontHere();
  const std::vector<std::uint8_t> defaults = BytesOf(DefaultHallOfFame());

  HeadlessDevice first;
  first.Key('1', 300);
  SolveWhenDealt(first, [](HeadlessDevice& d) {
    // Name, Enter, a key to close the list, and later Esc on the title screen.
    d.Text("Ö", 800).Text("dön", 300).Key(13, 400).Key(' ', 1500).Key(27, 1000);
  });
  EXPECT_EQ(RunWholeProgram(first), 0);
  EXPECT_TRUE(first.ScriptDone());
  EXPECT_EQ(first.Console(), kExpectedBanner);
  const std::int16_t seconds = exerciseStats.seconds;
  EXPECT_GT(seconds, 3);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"),
            WithFirstPlace(defaults, {0x99, 'd', 0x94, 'n'}, 100, seconds));

  // The next start shows it in the list and writes back the same bytes.
  HeadlessDevice second;
  second.Key('2', 300).Key(' ', 1000).Key(27, 300);
  bool listShown = false;
  second.onWait = [&] {
    if (second.PresentCount() > 0 && !listShown &&
        ShowsText(second.LastFrame().data(), 149, 175, Cp("Ödön"), 6, 1)) {
      listShown = ShowsText(second.LastFrame().data(), 375, 175, Cp("100 %"), 6, 1);
    }
  };
  EXPECT_EQ(RunWholeProgram(second), 0);
  EXPECT_TRUE(listShown);
  EXPECT_EQ(second.Console(), kExpectedBanner);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"),
            WithFirstPlace(defaults, {0x99, 'd', 0x94, 'n'}, 100, seconds));
}

// Below the first place the name is typed over the bytes of the entry that stood
// above, and a letter taken back with Backspace stays behind the name: the file holds
// every byte as the table held it.
TEST(HallOfFameWholeProgram, TheNameGoesOverTheBytesItsPlaceHeld) {
  ScopedTempDir dir;
  CopyFontHere();
  WriteFileBytes("kalvo2.dat", BytesOf(SampleTable()));  // (95, 10), (90, 20), (85, 30) ...
  HeadlessDevice device;
  device.Key('1', 300);
  PlayWhenDealt(device, WrongPickThenEveryPair, 250, [](HeadlessDevice& d) {
    d.Text("Abcd", 800).Keys({8, 8}, 300).Text("Z", 300).Key(13, 300).Key(' ', 1500).Key(27, 1000);
  });
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_EQ(device.Console(), kExpectedBanner);

  // One wrong pick: 89 %, place 3, over a copy of place 2, "Player 2 letters xyz".
  HallOfFame expected = SampleTable();
  for (int k = kPlaces - 1; k > 2; --k) expected.entries[k] = expected.entries[k - 1];
  ScoreEntry& mine = expected.entries[2];
  mine = expected.entries[1];
  const std::string typed = "AbZd";
  for (std::size_t i = 0; i < typed.size(); ++i)
    mine.playerName.chars[i] = static_cast<std::uint8_t>(typed[i]);
  mine.playerName.length = 3;
  mine.successPercent = 89;
  mine.elapsedSeconds = exerciseStats.seconds;
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), BytesOf(expected));
}

// The entry's start name (a learning platform's learner) is in every name entry as if
// typed: Enter keeps it, and the pupil may change it like any typed name.
TEST(HallOfFameWholeProgram, TheEntrysStartNameIsTypedAlreadyAndMayBeChanged) {
  ScopedTempDir dir;
  CopyFontHere();
  ProgramOptions options;
  options.startName = Name("Kovács Ábel");
  const auto play = [&options](PickPlan plan, std::function<void(HeadlessDevice&)> name) {
    HeadlessDevice device;
    device.Key('1', 300);
    PlayWhenDealt(device, std::move(plan), 250, [name](HeadlessDevice& d) {
      name(d);
      d.Key(' ', 1500).Key(27, 1000);
    });
    EXPECT_EQ(RunWholeProgram(device, options), 0);
    EXPECT_TRUE(device.ScriptDone());
  };
  play(EveryPair, [](HeadlessDevice& d) { d.Key(13, 800); });
  // "Ábel" taken back and "Béla" typed in its place.
  play(WrongPickThenEveryPair, [](HeadlessDevice& d) {
    d.Keys({8, 8, 8, 8}, 800).Text("Béla", 300).Key(13, 300);
  });
  const HallOfFame stored = TableOf(ReadFileBytes("kalvo2.dat"));
  EXPECT_EQ(stored.entries[0].playerName.View(), Name("Kovács Ábel").View());
  EXPECT_EQ(stored.entries[0].successPercent, 100);
  EXPECT_EQ(stored.entries[1].playerName.View(), Name("Kovács Béla").View());
  EXPECT_EQ(stored.entries[1].successPercent, 89);
}

TEST(HallOfFameWholeProgram, AResultOutsideTheTableLeavesTheFileAsItWas) {
  ScopedTempDir dir;
  CopyFontHere();
  HallOfFame best;
  for (ScoreEntry& e : best.entries) e = Entry("Mester", 100, 0);
  WriteFileBytes("kalvo2.dat", BytesOf(best));
  HeadlessDevice device;
  device.Key('1', 300);
  // The panel waits for one key; the title screen then waits for Esc.
  SolveWhenDealt(device, [](HeadlessDevice& d) { d.Key('k', 800).Key(27, 500); });
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_EQ(device.Console(), kExpectedBanner);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), BytesOf(best));
}

// ---- The whole program with each kind of file ----------------------------------

struct ProgramRun {
  int exitCode = -1;
  HallOfFame tableAtStart;
  std::vector<std::uint8_t> fileAtStart;
  bool fileExistedAtStart = false;
  std::string console;
  bool displayOpenAtEnd = false;
};

// Starts the program in the current folder, looks at the table and the file when the
// title screen waits, and leaves with Esc.
ProgramRun RunToTitleAndLeave() {
  HeadlessDevice device;
  device.Key(27, 500);
  ProgramRun run;
  bool seen = false;
  device.onWait = [&] {
    if (seen) return;
    seen = true;
    run.tableAtStart = hallOfFame;
    run.fileExistedAtStart = Exists("kalvo2.dat");
    run.fileAtStart = ReadFileBytes("kalvo2.dat");
  };
  hallOfFame = SampleTable();  // whatever the last run left must not show through
  run.exitCode = RunWholeProgram(device);
  run.console = device.Console();
  run.displayOpenAtEnd = device.DisplayOpen();
  return run;
}

std::string FatalLine(int error) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at ", error);
  return line;
}

TEST(HallOfFameStartAndEnd, MissingFileIsCreatedAtOnceWithTheDefaults) {
  ScopedTempDir dir;
  CopyFontHere();
  const ProgramRun run = RunToTitleAndLeave();
  EXPECT_TRUE(run.fileExistedAtStart);
  EXPECT_EQ(run.fileAtStart, DefaultBytes());
  EXPECT_EQ(BytesOf(run.tableAtStart), DefaultBytes());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, kExpectedBanner);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), DefaultBytes());
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"MYFONT.DAT", "kalvo2.dat"}));
}

TEST(HallOfFameStartAndEnd, ReadOnlyFileGivesTheDefaultsAndStaysUntouched) {
  ScopedTempDir dir;
  CopyFontHere();
  const std::vector<std::uint8_t> stored = BytesOf(SampleTable());
  WriteFileBytes("kalvo2.dat", stored);
  ASSERT_EQ(::chmod("kalvo2.dat", 0444), 0);
  const ProgramRun run = RunToTitleAndLeave();
  EXPECT_EQ(BytesOf(run.tableAtStart), DefaultBytes());
  EXPECT_EQ(run.exitCode, 103);
  // No banner: the pending 103 skips its first line and stops the program there.
  EXPECT_EQ(run.console, FatalLine(103) + "0000:0000.\n");
  EXPECT_FALSE(run.displayOpenAtEnd);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), stored);
  EXPECT_EQ(ModeOf("kalvo2.dat"), 0444u);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"MYFONT.DAT", "kalvo2.dat"}));
}

TEST(HallOfFameStartAndEnd, UnwritableFolderGivesTheDefaultsAndNoFile) {
  ScopedTempDir dir;
  CopyFontHere();
  ASSERT_EQ(::chmod(".", 0555), 0);
  const ProgramRun run = RunToTitleAndLeave();
  ASSERT_EQ(::chmod(".", 0755), 0);
  EXPECT_FALSE(run.fileExistedAtStart);
  EXPECT_EQ(BytesOf(run.tableAtStart), DefaultBytes());
  EXPECT_EQ(run.exitCode, 103);
  EXPECT_EQ(run.console.rfind(FatalLine(103), 0), 0u) << run.console;
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"MYFONT.DAT"});
}

TEST(HallOfFameStartAndEnd, ShortFileStopsStartUpWithError100AndStaysAsItIs) {
  for (std::size_t size : {249u, 0u, 25u}) {
    SCOPED_TRACE(size);
    ScopedTempDir dir;
    CopyFontHere();
    std::vector<std::uint8_t> stored = DefaultBytes();
    stored.resize(size);
    WriteFileBytes("kalvo2.dat", stored);
    const ProgramRun run = RunToTitleAndLeave();
    EXPECT_EQ(run.exitCode, 100);
    EXPECT_EQ(run.console, FatalLine(100) + "0000:0000.\n");
    EXPECT_TRUE(run.displayOpenAtEnd);  // stopped in graphics mode, before the title
    EXPECT_EQ(ReadFileBytes("kalvo2.dat"), stored);
  }
}

// A run that added no result leaves the file as others left it, extra bytes and all.
TEST(HallOfFameStartAndEnd, LongFileIsReadToItsFirst250BytesAndLeftAsItIs) {
  ScopedTempDir dir;
  CopyFontHere();
  std::vector<std::uint8_t> stored = BytesOf(SampleTable());
  stored.resize(300, 0xAB);
  WriteFileBytes("kalvo2.dat", stored);
  const ProgramRun run = RunToTitleAndLeave();
  EXPECT_EQ(BytesOf(run.tableAtStart), BytesOf(SampleTable()));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, kExpectedBanner);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), stored);
}

TEST(HallOfFameStartAndEnd, NameLengthByte200IsReadAs20AndLeftAsItIs) {
  ScopedTempDir dir;
  CopyFontHere();
  std::vector<std::uint8_t> stored = BytesOf(SampleTable());
  stored[0] = 200;
  WriteFileBytes("kalvo2.dat", stored);
  const ProgramRun run = RunToTitleAndLeave();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.tableAtStart.entries[0].playerName.length, 20);
  EXPECT_EQ(run.tableAtStart.entries[0].playerName.View(),
            std::string(reinterpret_cast<const char*>(&stored[1]), 20));
  EXPECT_EQ(ReadFileBytes("kalvo2.dat"), stored);
}

// A read the system refuses stops start-up with the system's error number. A procfs
// file that opens for reading and writing but refuses reads (EINVAL) stands in for a
// failing disk.
TEST(HallOfFameStartAndEnd, ReadErrorStopsStartUpWithTheSystemsNumber) {
  const char* refusing = "/proc/self/clear_refs";
  const int probe = ::open(refusing, O_RDWR);
  if (probe < 0) GTEST_SKIP() << refusing << " does not open for reading and writing here";
  char byte;
  const bool refuses = ::read(probe, &byte, 1) < 0 && errno == EINVAL;
  ::close(probe);
  if (!refuses) GTEST_SKIP() << refusing << " does not refuse reads here";
  ScopedTempDir dir;
  CopyFontHere();
  ASSERT_EQ(::symlink(refusing, "kalvo2.dat"), 0);
  const ProgramRun run = RunToTitleAndLeave();
  EXPECT_EQ(run.exitCode, 22);
  EXPECT_EQ(run.console, FatalLine(22) + "0000:0000.\n");
}

}  // namespace
