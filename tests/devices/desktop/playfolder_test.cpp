// The desktop program's command line: the first answer it comes to wins.
#include "devices/desktop/playfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "exercise/practiceplan.h"
#include "shell/classlogfiles.h"
#include "support/files.h"

namespace {

// The arguments come without the program's name. Reading goes left to right: "--help" before
// "--bogus" gives Help, the other way round Usage. The options that choose a task do not end the
// reading, so "--jelentes --help" is still Help. After "--" everything is a folder name, and a
// lone "-" is one as well.
TEST(CommandLine, TheFirstAnswerWinsAndOneFolderAtMost) {
  using Answer = CommandLine::Answer;
  struct Case {
    std::vector<std::string> args;
    Answer answer;
    std::string folder, problem;
    // Left out of most rows, so those that answer Play without "--felolvasas" also check that
    // speech stays off.
    bool speech = false;
  };
  const Case cases[] = {
      {{}, Answer::Play, "", ""},
      {{"osztaly"}, Answer::Play, "osztaly", ""},
      {{"--", "--help"}, Answer::Play, "--help", ""},
      {{"-"}, Answer::Play, "-", ""},
      {{"--help", "--bogus"}, Answer::Help, "", ""},
      {{"a", "-h"}, Answer::Help, "a", ""},
      {{"--version", "a", "b"}, Answer::Version, "", ""},
      {{"--bogus", "--help"}, Answer::Usage, "", "ismeretlen kapcsoló: --bogus"},
      {{"a", "b", "--help"}, Answer::Usage, "", "csak egy MAPPA adható meg"},
      {{"--felolvasas"}, Answer::Play, "", "", true},
      {{"--felolvasas", "osztaly"}, Answer::Play, "osztaly", "", true},
      {{"osztaly", "--felolvasas"}, Answer::Play, "osztaly", "", true},
      {{"--", "--felolvasas"}, Answer::Play, "--felolvasas", ""},
      {{"--felolvasas", "--help"}, Answer::Help, "", ""},
      {{"--felolvasás"}, Answer::Usage, "", "ismeretlen kapcsoló: --felolvasás"},
      {{"--naplo"}, Answer::LogOn, "", ""},
      {{"--naplo", "osztaly"}, Answer::LogOn, "osztaly", ""},
      {{"osztaly", "--jelentes"}, Answer::Report, "osztaly", ""},
      {{"--jelentes", "--help"}, Answer::Help, "", ""},
      {{"--naplo", "--jelentes"},
       Answer::Usage,
       "",
       "a --naplo és a --jelentes közül csak egy adható meg"},
      {{"--", "--naplo"}, Answer::Play, "--naplo", ""},
      {{"--gyakorlas"}, Answer::PracticeOn, "", ""},
      {{"osztaly", "--gyakorlas", "--felolvasas"}, Answer::PracticeOn, "osztaly", ""},
      {{"--gyakorlas", "--gyakorlas"}, Answer::PracticeOn, "", ""},
      {{"--naplo", "--gyakorlas"},
       Answer::Usage,
       "",
       "a --naplo és a --gyakorlas közül csak egy adható meg"},
      {{"--gyakorlas", "--jelentes"},
       Answer::Usage,
       "",
       "a --gyakorlas és a --jelentes közül csak egy adható meg"},
      {{"--megnyitas", "--jelentes", "osztaly"}, Answer::Report, "osztaly", ""},
      {{"--megnyitas"}, Answer::Usage, "", "a --megnyitas csak a --jelentes mellett adható meg"},
      {{"--naplo", "--megnyitas"},
       Answer::Usage,
       "",
       "a --megnyitas csak a --jelentes mellett adható meg"},
      {{"--", "--gyakorlas"}, Answer::Play, "--gyakorlas", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.answer, c.answer);
    // The table gives no folder for Usage, even where one was read before the mistake, as in "a b
    // --help".
    if (c.answer != Answer::Usage) {
      EXPECT_EQ(line.folder, c.folder);
    }
    EXPECT_EQ(line.problem, c.problem);
    // Speech matters only when a game follows. The row with "--gyakorlas --felolvasas" leaves it
    // false in the table, and it is not compared.
    if (c.answer == Answer::Play) {
      EXPECT_EQ(line.speech, c.speech);
    }
  }
}

// --naplo and --jelentes answer for the folder the game would play in, on the
// program's own console, and end.
TEST(CommandLine, TheClassLogIsTurnedOnAndReportedForThePlayFolder) {
  ScopedTempDir dir;
  ASSERT_EQ(::mkdir("osztaly", 0755), 0);
  std::string console;
  // The pointers in argv lead into the strings of args, which is taken by value and so lives until
  // the call returns. Each run replaces console, so an expectation sees the last run's output
  // alone.
  const auto run = [&console](std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ProgramOptions options;
    testing::internal::CaptureStdout();
    const int code = ChoosePlayFolder(static_cast<int>(argv.size()), argv.data(), options);
    console = testing::internal::GetCapturedStdout();
    return code;
  };
  // The order of the runs matters: with no log in the folder yet the report ends with 1, and the
  // same command gives 0 once --naplo has made the log.
  EXPECT_EQ(run({"kalvora2", "--jelentes", dir.Path() + "/osztaly"}), 1);
  EXPECT_NE(console.find("kalvora2 --naplo"), std::string::npos) << console;
  EXPECT_EQ(run({"kalvora2", "--naplo", dir.Path() + "/osztaly"}), 0);
  EXPECT_NE(
      console.find("Az eredménynapló bekapcsolva: " + dir.Path() + "/osztaly/eredmenyek.csv\n"),
      std::string::npos)
      << console;
  EXPECT_EQ(run({"kalvora2", "--jelentes", dir.Path() + "/osztaly"}), 0);
  // Making the report must leave the log turned on.
  EXPECT_TRUE(classlog::LogIsOn(dir.Path() + "/osztaly"));
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "/osztaly/eredmenyek.html").empty());
  // A folder that does not exist ends with 2, apart from the 1 of a report that could not be made.
  EXPECT_EQ(run({"kalvora2", "--naplo", dir.Path() + "/nincs"}), 2);
  EXPECT_NE(console.find("nincs ilyen mappa: " + dir.Path() + "/nincs\n"), std::string::npos)
      << console;
}

// What the command lines run since the test began printed on the console.
std::string printed;

// Adds to printed instead of replacing it, so a test clears printed first and can then look for
// text from any of its runs. The options belong to the caller, who can check afterwards what the
// command line set in them.
int RunCommandLine(std::vector<std::string> args, ProgramOptions& options) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  const int code = ChoosePlayFolder(static_cast<int>(argv.size()), argv.data(), options);
  printed += testing::internal::GetCapturedStdout();
  return code;
}

// The tests also use this kind of read on files that may not exist, and take an empty result as
// nothing written there.
std::string FileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// --gyakorlas makes the play folder's gyakorlas.txt, or leaves the teacher's own as it
// is, and says where it is and what it does.
TEST(CommandLine, PracticeIsTurnedOnForThePlayFolder) {
  ScopedTempDir dir;
  printed.clear();
  ASSERT_EQ(::mkdir("osztaly", 0755), 0);
  const std::string file = dir.Path() + "/osztaly/gyakorlas.txt";
  ProgramOptions options;
  EXPECT_EQ(RunCommandLine({"kalvora2", "--gyakorlas", dir.Path() + "/osztaly"}, options), 0);
  EXPECT_EQ(FileText(file), PracticePlanTemplate());
  EXPECT_NE(printed.find("A gyakorlás bekapcsolva: " + file + "\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Kikapcsolás: a fájl törlése.\n"), std::string::npos);

  // The text differs from the template, so a second run that wrote the file anew would show up in
  // the comparison below.
  const std::string edited = "4  (a+b)²\r\n9\r\n";
  WriteFileBytes(file, std::vector<std::uint8_t>(edited.begin(), edited.end()));
  EXPECT_EQ(RunCommandLine({"kalvora2", "--gyakorlas", dir.Path() + "/osztaly"}, options), 0);
  EXPECT_EQ(FileText(file), edited);
  EXPECT_NE(printed.find("A gyakorlás már be van kapcsolva: " + file + "\n"), std::string::npos)
      << printed;

  // A folder that takes no file: the reason, exit status 1, nothing left behind.
  ASSERT_EQ(::mkdir((dir.Path() + "/zart").c_str(), 0555), 0);
  // Mode 0555 lets the folder be entered but no file be made in it. This holds for an ordinary
  // user; root is not stopped by the mode.
  EXPECT_EQ(RunCommandLine({"kalvora2", "--gyakorlas", dir.Path() + "/zart"}, options), 1);
  EXPECT_NE(printed.find("A gyakorlást nem sikerült bekapcsolni (" + dir.Path() +
                         "/zart/gyakorlas.txt): a fájl vagy a mappa írásvédett.\n"),
            std::string::npos)
      << printed;
  EXPECT_TRUE(ReadFileBytes(dir.Path() + "/zart/gyakorlas.txt").empty());
  EXPECT_EQ(RunCommandLine({"kalvora2", "--gyakorlas", dir.Path() + "/nincs"}, options), 2);
}

// Without FOLDER the usual rule: the current folder when it holds the font (a class
// share), else the player's own data folder (a pupil at home).
TEST(CommandLine, PracticeWithoutAFolderGoesWhereTheGameWouldPlay) {
  ScopedTempDir dir;
  printed.clear();
  // The value is copied because setenv may invalidate what getenv returned. The pointer itself
  // serves later only to tell whether the variable was set at all.
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  // Points the player's data folder into the temporary one, so the run cannot touch the real one.
  // Nothing here makes "adat", so the program has to create the folders down to the file.
  ASSERT_EQ(::setenv("XDG_DATA_HOME", (dir.Path() + "/adat").c_str(), 1), 0);
  ASSERT_EQ(::mkdir("otthon", 0755), 0);
  // This folder has no font yet, so the first run must choose the data folder and leave this one
  // without a file.
  ASSERT_EQ(::chdir("otthon"), 0);
  ProgramOptions options;
  EXPECT_EQ(RunCommandLine({"kalvora2", "--gyakorlas"}, options), 0);
  EXPECT_EQ(FileText(dir.Path() + "/adat/kalvora2/gyakorlas.txt"), PracticePlanTemplate());
  EXPECT_TRUE(ReadFileBytes(dir.Path() + "/otthon/gyakorlas.txt").empty());

  // The absolute path works whatever folder the run above left as the current one.
  ASSERT_EQ(::chdir((dir.Path() + "/otthon").c_str()), 0);
  // The font is the only thing that changes between the two runs, and it turns the choice to the
  // current folder.
  CopyFontHere();
  EXPECT_EQ(RunCommandLine({"kalvora2", "--gyakorlas"}, options), 0);
  EXPECT_EQ(FileText(dir.Path() + "/otthon/gyakorlas.txt"), PracticePlanTemplate());
  // A variable that was not set is removed again, since set but empty is a different state for
  // later tests.
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

// --jelentes --megnyitas hands the written report to the desktop's opener (xdg-open,
// here a script of the test's own on PATH that notes what it was given); a report
// that could not be made opens nothing.
TEST(CommandLine, TheReportIsOpenedOnceWrittenWhenAsked) {
  ScopedTempDir dir;
  printed.clear();
  ASSERT_EQ(::mkdir("bin", 0755), 0);
  ASSERT_EQ(::mkdir("osztaly", 0755), 0);
  const std::string opened = dir.Path() + "/megnyitva";
  // The script writes under another name and then renames, so the waiting test never sees half a
  // path. Its printf adds no line end, which lets the result be compared exactly.
  const std::string script = "#!/bin/sh\nprintf '%s' \"$1\" >'" + opened + ".part' && mv '" +
                             opened + ".part' '" + opened + "'\n";
  WriteFileBytes("bin/xdg-open", std::vector<std::uint8_t>(script.begin(), script.end()));
  ASSERT_EQ(::chmod("bin/xdg-open", 0755), 0);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The test's folder goes in front, so its xdg-open is found first, while the old PATH stays
  // behind it for the mv in the script.
  ASSERT_EQ(::setenv("PATH", (dir.Path() + "/bin:" + path).c_str(), 1), 0);
  // The opener may finish after the command line has returned, so this looks again every 10 ms, at
  // most 1000 times, about ten seconds. If nothing comes it returns empty text and the comparison
  // fails.
  const auto waitOpened = [&opened] {
    for (int i = 0; i < 1000 && ReadFileBytes(opened).empty(); ++i) ::usleep(10000);
    return FileText(opened);
  };
  ProgramOptions options;
  EXPECT_EQ(
      RunCommandLine({"kalvora2", "--jelentes", "--megnyitas", dir.Path() + "/osztaly"}, options),
      1);
  ::usleep(200000);
  // The pause before this gives an opener started by mistake the time to leave its note; checked
  // at once, the file could be missing merely because it was early.
  EXPECT_TRUE(ReadFileBytes(opened).empty());

  // A log with the header alone, under a pupil's file name and with no eredmenyek.csv beside it,
  // is enough for the report to be made.
  WriteFileBytes(dir.Path() + "/osztaly/eredmenyek-Anna-2026-01-05.csv",
                 std::vector<std::uint8_t>(classlog::kLogStart.begin(), classlog::kLogStart.end()));
  EXPECT_EQ(
      RunCommandLine({"kalvora2", "--jelentes", "--megnyitas", dir.Path() + "/osztaly"}, options),
      0);
  // The opener gets the full path of the written page as its first argument.
  EXPECT_EQ(waitOpened(), dir.Path() + "/osztaly/eredmenyek.html");
  ::setenv("PATH", path.c_str(), 1);
}

// Playing, the desktop lets practice be offered; the shell looks for the file.
TEST(CommandLine, PlayingOnTheDesktopAllowsPractice) {
  ScopedTempDir dir;
  printed.clear();
  ProgramOptions options;
  // Here -1 stands for no exit status: the program goes on to play. The runs that finish on the
  // command line return 0, 1 or 2.
  EXPECT_EQ(RunCommandLine({"kalvora2", dir.Path()}, options), -1);
  EXPECT_TRUE(options.practice);
  EXPECT_TRUE(options.classLog);
}

}  // namespace
