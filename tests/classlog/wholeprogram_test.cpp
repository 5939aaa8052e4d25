// The class log through the whole program on the headless device: off, nothing of the
// game changes; on, "Ki játszik?" before each board, one row for each board that ends,
// the name carried to the hall of fame; a log that takes no row; thirty copies at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "classlog/logread.h"
#include "exercise/exercise_support.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "halloffame/halloffame_support.h"
#include "shell/classlogfiles.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

ProgramOptions LogAllowed() {
  ProgramOptions options;
  options.classLog = true;
  return options;
}

std::string Contents(const char* path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<classlog::ReadRow> LoggedRows(std::vector<int>* bad = nullptr) {
  std::vector<classlog::ReadRow> rows;
  std::vector<int> badLines;
  classlog::ReadLog(
      Contents("eredmenyek.csv"), [&rows](const classlog::ReadRow& r) { rows.push_back(r); },
      badLines);
  if (bad) *bad = badLines;
  return rows;
}

void TurnOn() {
  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
}

std::string CardText(Cell c) { return Utf8(board.cells[c.column][c.row].text); }

// A solved board with a wrong pick, the name, the list; "1" and Esc; a board given up.
struct Session {
  std::string firstText, secondText;
  int firstKind = 0, secondKind = 0;
};

void ScriptTwoBoards(HeadlessDevice& device, Session& seen, bool nameTyped) {
  device.Key('1', 300);
  if (nameTyped) device.Text("Ödön", 300).Key(13, 300);
  PlayWhenDealt(
      device,
      [&seen](const Pairs& pairs) {
        seen.firstText = CardText(pairs[0].first);
        seen.secondText = CardText(pairs[1].first);
        seen.firstKind = board.cells[pairs[0].first.column][pairs[0].first.row].kind;
        seen.secondKind = board.cells[pairs[1].first.column][pairs[1].first.row].kind;
        return WrongPickThenEveryPair(pairs);
      },
      200,
      [nameTyped](HeadlessDevice& d) {
        if (!nameTyped) d.Text("Ödön", 1500);
        d.Key(13, 1500)                                            // the name entry
            .Key(' ', 1500)                                        // closes the list
            .Key('1', 500);                                        // the next board
        if (nameTyped) d.Key(27, 500).Key('1', 500).Key(13, 500);  // Esc at "Ki játszik?", again
        d.Key(27, 1500)                                            // gives the board up
            .Key(27, 1000);                                        // leaves the program
      });
}

bool IsWhoPlays(const std::vector<std::uint8_t>& frame, const char* name) {
  CountedString<20> n;
  n.Append(CpRuntime(name));
  return ShowsText(frame.data(), 160, 180, Cp("Ki játszik?"), colour::kWhite, colour::kNavy) &&
         ShowsText(frame.data(), 288, 295, n, colour::kYellow, colour::kNavy);
}

TEST(ClassLogWholeProgram, OnAsksWhoPlaysLogsEachBoardAndCarriesTheName) {
  ScopedTempDir dir;
  CopyFontHere();
  TurnOn();
  SeededDraws draws(7);
  ScopedRandomSource boards(&draws);
  HeadlessDevice device;
  device.keepEveryFrame = true;
  Session seen;
  ScriptTwoBoards(device, seen, true);
  EXPECT_EQ(RunWholeProgram(device, LogAllowed()), 0);
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_EQ(device.Console(), kExpectedBanner);

  std::vector<int> bad;
  const std::vector<classlog::ReadRow> rows = LoggedRows(&bad);
  EXPECT_TRUE(bad.empty());
  ASSERT_EQ(rows.size(), 2u);  // the Esc at "Ki játszik?" dealt no board
  const classlog::Row& solved = rows[0].row;
  EXPECT_EQ(solved.name, "Ödön");
  EXPECT_TRUE(solved.solved);
  EXPECT_EQ(solved.good, 8);
  EXPECT_EQ(solved.wrong, 1);
  EXPECT_EQ(solved.percent, 89);
  ASSERT_EQ(solved.picks.size(), 1u);
  EXPECT_EQ(solved.picks[0].first, seen.firstText);
  EXPECT_EQ(solved.picks[0].second, seen.secondText);
  EXPECT_EQ(solved.picks[0].firstKind, seen.firstKind);
  EXPECT_EQ(solved.picks[0].secondKind, seen.secondKind);
  const classlog::Row& givenUp = rows[1].row;
  EXPECT_EQ(givenUp.name, "Ödön");
  EXPECT_FALSE(givenUp.solved);
  EXPECT_EQ(givenUp.good + givenUp.wrong + givenUp.percent, 0);
  EXPECT_TRUE(givenUp.picks.empty());
  EXPECT_GE(rows[1].when, rows[0].when);

  // The hall of fame took the name given at "Ki játszik?", with nothing typed there.
  const std::vector<std::uint8_t> table = ReadFileBytes("kalvo2.dat");
  ASSERT_EQ(table.size(), 250u);
  EXPECT_EQ(std::vector<std::uint8_t>(table.begin(), table.begin() + 5),
            (std::vector<std::uint8_t>{4, 0x99, 'd', 0x94, 'n'}));
  EXPECT_EQ(table[21], solved.percent);
  EXPECT_EQ(table[23] | table[24] << 8, solved.seconds);

  // Shown: the name entry starting with the name, and the second "Ki játszik?" too.
  bool entryPrefilled = false;
  int asked = 0;
  for (const std::vector<std::uint8_t>& f : device.Frames()) {
    entryPrefilled =
        entryPrefilled ||
        (ShowsText(f.data(), 160, 180, Cp("Gratulálok !"), colour::kWhite, colour::kNavy) &&
         ShowsText(f.data(), 288, 295, Cp("Ödön"), colour::kYellow, colour::kNavy));
    if (IsWhoPlays(f, "Ödön")) ++asked;
  }
  EXPECT_TRUE(entryPrefilled);
  EXPECT_GE(asked, 2);
  // A device's own text field starts with the name too, and is told what the name is
  // for: "Ki játszik?", the name entry, "Ki játszik?" left with Esc, and the one before
  // the second board.
  std::vector<std::string> starts;
  std::vector<NameFor> purposes;
  for (std::size_t i = 0; i < device.TextEntries().size(); ++i)
    if (device.TextEntries()[i]) {
      starts.push_back(device.TextEntryStarts()[i]);
      purposes.push_back(device.TextEntryFor()[i]);
    }
  EXPECT_EQ(starts, (std::vector<std::string>{"", "Ödön", "Ödön", "Ödön"}));
  EXPECT_EQ(purposes, (std::vector<NameFor>{NameFor::kPlayer, NameFor::kHallOfFame,
                                            NameFor::kPlayer, NameFor::kPlayer}));
}

// The same run with the log allowed but no eredmenyek.csv, and with it not allowed
// (the browser): every frame, every tone and every byte as the game's own.
TEST(ClassLogWholeProgram, OffChangesNoFrameToneOrByte) {
  struct Run {
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<ToneRecord> tones;
    std::string console;
    std::vector<std::uint8_t> table;
  };
  const auto run = [](const ProgramOptions& options) {
    ScopedTempDir dir;
    CopyFontHere();
    SeededDraws draws(7);
    ScopedRandomSource boards(&draws);
    HeadlessDevice device;
    device.keepEveryFrame = true;
    Session seen;
    ScriptTwoBoards(device, seen, false);
    EXPECT_EQ(RunWholeProgram(device, options), 0);
    EXPECT_TRUE(device.ScriptDone());
    EXPECT_FALSE(classlog::LogIsOn("."));
    return Run{device.Frames(), device.Tones(), device.Console(), ReadFileBytes("kalvo2.dat")};
  };
  const Run game = run(ProgramOptions{});
  const Run allowed = run(LogAllowed());
  ASSERT_GT(game.frames.size(), 20u);
  ASSERT_EQ(allowed.frames.size(), game.frames.size());
  EXPECT_TRUE(SameFrames(allowed.frames, game.frames));
  ASSERT_EQ(allowed.tones.size(), game.tones.size());
  EXPECT_TRUE(SameTones(allowed.tones, game.tones));
  EXPECT_EQ(allowed.console, game.console);
  EXPECT_EQ(allowed.table, game.table);
  for (const auto& f : allowed.frames) EXPECT_FALSE(IsWhoPlays(f, ""));
}

// A log that takes no row: the game goes on as if nothing happened, the hall of fame is
// saved, the exit code is the same, and one line at the end says why.
// Speech on: the question is said when it is shown, with the name typed before, and the
// typed keys echo as in the name entry; Esc says nothing of its own before the title.
TEST(ClassLogWholeProgram, WithSpeechTheQuestionIsHeardWithTheNameBefore) {
  ScopedTempDir dir;
  CopyFontHere();
  TurnOn();
  HeadlessDevice device;
  device.Key('1', 300).Text("Ő", 200).Key(13, 200).Key(27, 500);  // a board given up
  device.Key('1', 300).Key(27, 300);                              // back to the title
  ProgramOptions options = LogAllowed();
  options.speech = true;
  EXPECT_EQ(RunWholeProgram(device, options), 0);

  const std::string question =
      "Ki játszik? Az eredményed a tanárod naplójába kerül ezen a néven. Írd be a neved, "
      "majd nyomd meg az Entert. Esc: vissza a címlapra.";
  std::vector<std::string> heard;
  for (const SpokenRecord& s : device.Spoken())
    if (s.text.starts_with("Ki játszik?") || s.text == "nagy Ő" || s.text == "A neved: Ő." ||
        s.text.starts_with("Új feladat"))
      heard.push_back(s.text);
  const std::vector<std::string> expected = {question, "nagy Ő", "A neved: Ő.",
                                             heard.size() > 3 ? heard[3] : "",
                                             question + " Beírva: Ő."};
  EXPECT_EQ(heard, expected);
  EXPECT_TRUE(heard.size() > 3 && heard[3].starts_with("Új feladat"));
  EXPECT_EQ(LoggedRows().size(), 1u);
}

TEST(ClassLogWholeProgram, AReadOnlyLogLeavesOneLineAtTheEnd) {
  ScopedTempDir dir;
  CopyFontHere();
  TurnOn();
  ASSERT_EQ(::chmod("eredmenyek.csv", 0444), 0);
  HeadlessDevice device;
  Session seen;
  ScriptTwoBoards(device, seen, true);
  EXPECT_EQ(RunWholeProgram(device, LogAllowed()), 0);
  EXPECT_TRUE(device.ScriptDone());
  EXPECT_EQ(
      device.Console(),
      kExpectedBanner + "Az eredménynaplót nem sikerült írni: a fájl vagy a mappa írásvédett.\n");
  EXPECT_EQ(Contents("eredmenyek.csv"), classlog::kLogStart);
  EXPECT_EQ(ReadFileBytes("kalvo2.dat").size(), 250u);
}

// ---- Thirty copies at once -----------------------------------------------------

struct Copy {
  pid_t pid = -1;
  int in = -1, out = -1;
};

Copy StartCopy(const std::string& name, int wrongPicks) {
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) std::abort();
  std::fflush(nullptr);
  Copy c;
  c.pid = ::fork();
  if (c.pid == 0) {
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    ::close(toChild[0]), ::close(toChild[1]), ::close(fromChild[0]), ::close(fromChild[1]);
    const std::string wrong = std::to_string(wrongPicks);
    ::execl(KALVORA_PLAYER, "kalvora_player", name.c_str(), wrong.c_str(), "0", "giveup",
            static_cast<char*>(nullptr));
    ::_exit(97);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  c.in = toChild[1];
  c.out = fromChild[0];
  return c;
}

std::string FirstLine(const Copy& c) {
  std::string line;
  char ch;
  pollfd fd{c.out, POLLIN, 0};
  while (::poll(&fd, 1, 30000) > 0 && ::read(c.out, &ch, 1) == 1 && ch != '\n') line += ch;
  return line;
}

// Each copy gives its board up at a random moment within the same 100 ms.
TEST(ClassLogCopies, ThirtyCopiesEndingTogetherLeaveThirtyWholeRows) {
  ScopedTempDir dir;
  CopyFontHere();
  const std::string torn = std::string(classlog::kLogStart) + "2026-12-25T10:15:03+01:00;Torn";
  WriteFileBytes("eredmenyek.csv", std::vector<std::uint8_t>(torn.begin(), torn.end()));
  std::vector<Copy> copies;
  for (int i = 0; i < 30; ++i)
    copies.push_back(StartCopy("Tanuló " + std::to_string(i), 1 + i % 4));
  for (const Copy& c : copies) ASSERT_EQ(FirstLine(c), "dealt");
  unsigned seed = 2026;
  for (const Copy& c : copies) {
    const std::string go = std::to_string(rand_r(&seed) % 100000) + "\n";
    ASSERT_EQ(::write(c.in, go.data(), go.size()), static_cast<ssize_t>(go.size()));
  }
  for (const Copy& c : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(c.pid, &status, 0), c.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(c.in);
    ::close(c.out);
  }
  const std::string log = Contents("eredmenyek.csv");
  EXPECT_EQ(log.rfind(torn + "\r\n", 0), 0u);  // the torn line left as it was, ended
  std::size_t lineEnds = 0;
  for (std::size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2))
    ++lineEnds;
  EXPECT_EQ(lineEnds, 2u + 30u);  // one copy alone ended the torn line
  std::vector<int> bad;
  const std::vector<classlog::ReadRow> rows = LoggedRows(&bad);
  EXPECT_EQ(bad, std::vector<int>{2});  // the torn line
  ASSERT_EQ(rows.size(), 30u);
  std::set<std::string> names;
  for (const classlog::ReadRow& r : rows) {
    names.insert(r.row.name);
    const int i = std::stoi(r.row.name.substr(r.row.name.find(' ') + 1));
    EXPECT_FALSE(r.row.solved);
    EXPECT_EQ(r.row.wrong, 1 + i % 4) << r.row.name;
    EXPECT_EQ(static_cast<int>(r.row.picks.size()), 1 + i % 4) << r.row.name;
  }
  EXPECT_EQ(names.size(), 30u);
}

}  // namespace
