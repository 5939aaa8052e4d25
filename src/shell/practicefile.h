// The practice file of a play folder: practice is offered while the folder holds
// gyakorlas.txt, which names the kinds the teacher chose. Turned on from the command
// line, read again each time the title is shown. Console texts are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exercise/practiceplan.h"

// The file's path in a folder ("" or "." for the current one).
std::string PracticeFilePath(const std::string& folder);
bool PracticeIsOn(const std::string& folder);

// Creates the folder's gyakorlas.txt from the template, or leaves an existing one as
// it is; tells on the console where it is, what it does, how to edit it and how to
// turn practice off. Gives the exit code.
int TurnPracticeOn(const std::string& folder, std::string& console);

struct PracticeFileReading {
  bool present = false;  // the folder holds the file: practice is offered
  PracticePlan plan;     // the kinds it allows and the lines it could not read
  int error = 0;         // the game's I/O code when it is there but could not be read: all 16 then
};
PracticeFileReading ReadPracticeFile(const std::string& folder);

// What the console tells at the end of a run about the last reading, one Hungarian
// line each (no line ends): every unreadable line, or why the file could not be read.
std::vector<std::string> PracticeFileLines(const PracticeFileReading& reading);

// The kinds a web page's link asks practice for, from the value of its ?gyakorlas (""
// for the parameter alone: all 16), and the one line (UTF-8) for the browser's console
// naming the items that are no kind; "" when every item is one.
KindMask PracticeLinkKinds(std::string_view value, std::string& consoleLine);
