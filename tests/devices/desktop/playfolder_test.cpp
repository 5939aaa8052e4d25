// The desktop program's command line: the first answer it comes to wins.
#include "devices/desktop/playfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TheFirstAnswerWinsAndOneFolderAtMost) {
  using Answer = CommandLine::Answer;
  struct Case {
    std::vector<std::string> args;
    Answer answer;
    std::string folder, problem;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.answer, c.answer);
    if (c.answer != Answer::Usage) {
      EXPECT_EQ(line.folder, c.folder);
    }
    EXPECT_EQ(line.problem, c.problem);
  }
}

}  // namespace
