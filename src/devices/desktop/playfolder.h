// The desktop program's command line, and where it plays: the folder named on its
// command line; else the current folder when it holds the font (the class-share way);
// else the player's own data folder, with the font taken from beside the installed
// program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/shell.h"

// What a command line asks for. The first of --help, --version or a problem ends the
// reading: the words after it are not looked at.
struct CommandLine {
  // LogOn and Report: the class results log of the play folder is turned on, or its
  // report written, and the program ends. PracticeOn: its practice file is made.
  enum class Answer : std::uint8_t { Play, Help, Version, Usage, LogOn, Report, PracticeOn };
  Answer answer = Answer::Play;
  // The folder named to play in; empty for none.
  std::string folder;
  // --felolvasas: every screen and event said aloud.
  bool speech = false;
  // --megnyitas, with --jelentes: the report opened once written.
  bool open = false;
  // For Usage: what could not be used, as the console says it.
  std::string problem;
};

// Reads the arguments after the program name.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

// Reads the command line, moves to the folder the game plays in and fills in the
// options the choice gives (where the installed font lies, the class log allowed).
// Gives -1 to play on, or the exit code once --help, --version, --naplo, --jelentes,
// --gyakorlas or a command line it cannot use has been answered on the console.
int ChoosePlayFolder(int argc, char** argv, ProgramOptions& options);
