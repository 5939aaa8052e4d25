// The desktop program's command line: the first answer it comes to wins.
#include "devices/desktop/playfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "classlog/classlog.h"
#include "support/files.h"

namespace {

TEST(CommandLine, TheFirstAnswerWinsAndOneFolderAtMost) {
  using Answer = CommandLine::Answer;
  struct Case {
    std::vector<std::string> args;
    Answer answer;
    std::string folder, problem;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.answer, c.answer);
    if (c.answer != Answer::Usage) {
      EXPECT_EQ(line.folder, c.folder);
    }
    EXPECT_EQ(line.problem, c.problem);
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
  const auto run = [&console](std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ProgramOptions options;
    testing::internal::CaptureStdout();
    const int code = ChoosePlayFolder(static_cast<int>(argv.size()), argv.data(), options);
    console = testing::internal::GetCapturedStdout();
    return code;
  };
  EXPECT_EQ(run({"kalvora2", "--jelentes", dir.Path() + "/osztaly"}), 1);
  EXPECT_NE(console.find("kalvora2 --naplo"), std::string::npos) << console;
  EXPECT_EQ(run({"kalvora2", "--naplo", dir.Path() + "/osztaly"}), 0);
  EXPECT_NE(
      console.find("Az eredménynapló bekapcsolva: " + dir.Path() + "/osztaly/eredmenyek.csv\n"),
      std::string::npos)
      << console;
  EXPECT_EQ(run({"kalvora2", "--jelentes", dir.Path() + "/osztaly"}), 0);
  EXPECT_TRUE(classlog::LogIsOn(dir.Path() + "/osztaly"));
  EXPECT_FALSE(ReadFileBytes(dir.Path() + "/osztaly/eredmenyek.html").empty());
  EXPECT_EQ(run({"kalvora2", "--naplo", dir.Path() + "/nincs"}), 2);
  EXPECT_NE(console.find("nincs ilyen mappa: " + dir.Path() + "/nincs\n"), std::string::npos)
      << console;
}

}  // namespace
