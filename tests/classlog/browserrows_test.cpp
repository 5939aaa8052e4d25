// The rows the desktop writes for the two boards the browser test plays with the log on
// (tests/web/classlog_test.mjs): the same boards, dealt from the clocks that test gives
// the page at its start, the same picks and the same name. The log, with the fields a
// machine or a moment decides cleared, is the fixture browser.csv, which the browser's
// download must match byte for byte once cleared alike. A different log is written as
// browser.actual.csv beside it; KALVORA_RECORD_GOLDEN=1 records browser.csv again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/random.h"
#include "shell/classlogfiles.h"
#include "shell/shell.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/play.h"

namespace {

// What the browser test's page reads from its clocks until its first frame: the wall
// clock 2027-01-01T00:00:00Z, the monotonic clock one second.
constexpr std::uint64_t kWallNanos = 1798761600000ull * 1000000;
constexpr std::uint64_t kSteadyNanos = 1000ull * 1000000;

// A name a spreadsheet would take for a formula, with a quote and a separator in it.
constexpr const char* kName = "=Ödön \"Ő\"; 1";

// Each line with its time (field 1), login, machine (3, 4) and seconds (9) emptied: what
// the moment, the machine and the player's pace decide. A quoted field's separators and
// line ends are its own.
std::string Cleared(const std::string& log) {
  std::string out;
  int field = 1;
  bool header = true, quoted = false;
  for (const char c : log) {
    const bool cleared = !header && (field == 1 || field == 3 || field == 4 || field == 9);
    const bool between = !quoted && (c == ';' || c == '\r' || c == '\n');
    if (!cleared || between) out += c;
    if (c == '"') quoted = !quoted;
    if (between && c == ';') ++field;
    if (between && c == '\n') header = false, field = 1;
  }
  return out;
}

TEST(BrowserRows, TheBrowserTestsTwoBoardsOnTheDesktopGiveTheFixture) {
  ScopedTempDir dir;
  CopyFontHere();
  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
  HeadlessDevice device;
  device.Key('1', 300).Text(kName, 300).Key(13, 300);  // "Ki játszik?"
  PlayWhenDealt(device, WrongPickThenEveryPair, 200, [](HeadlessDevice& d) {
    d.Key(13, 1500)      // the name entry, which starts with the name
        .Key(' ', 1500)  // closes the list
        .Key('1', 500)   // "Ki játszik?", with the name
        .Key(13, 500)    // the next board
        .Key(27, 1500)   // gives it up
        .Key(27, 1000);  // leaves the program
  });
  // The page's start: its generator seeded from those clocks, once the program is up.
  device.onWait = [play = device.onWait, seeded = false]() mutable {
    if (!seeded) SeedRandomFromClocks(kWallNanos, kSteadyNanos);
    seeded = true;
    play();
  };
  ProgramOptions options;
  options.classLog = true;
  ASSERT_EQ(RunWholeProgram(device, options), 0);
  EXPECT_TRUE(device.ScriptDone());

  const std::vector<std::uint8_t> bytes = ReadFileBytes("eredmenyek.csv");
  const std::string log = Cleared(std::string(bytes.begin(), bytes.end()));
  const std::string fixture = std::string(KALVORA_SOURCE_DIR) + "/tests/classlog/fixtures/";
  const char* record = std::getenv("KALVORA_RECORD_GOLDEN");
  if (record && std::string(record) == "1")
    WriteFileBytes(fixture + "browser.csv", std::vector<std::uint8_t>(log.begin(), log.end()));
  const std::vector<std::uint8_t> recorded = ReadFileBytes(fixture + "browser.csv");
  if (std::string(recorded.begin(), recorded.end()) == log) return;
  WriteFileBytes(fixture + "browser.actual.csv", std::vector<std::uint8_t>(log.begin(), log.end()));
  ADD_FAILURE() << "the desktop's rows differ from browser.csv; see browser.actual.csv:\n" << log;
}

}  // namespace
