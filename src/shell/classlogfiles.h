// The class results log's files as the program uses them: kept only while the play
// folder holds eredmenyek.csv; turned on from the command line, a row appended at the
// end of every exercise, the folder's files read into the teacher's report. Console
// texts are UTF-8 lines.
#pragma once

#include <string>

#include "classlog/row.h"

namespace classlog {

// A file's path in a folder ("" or "." for the current one).
std::string PathInFolder(const std::string& folder, const std::string& name);
// The log's path in a folder.
std::string LogPath(const std::string& folder);
bool LogIsOn(const std::string& folder);

// Creates the folder's log holding only its header, or leaves an existing one as it
// is; tells on the console where it is and what it holds. Gives the exit code.
int TurnClassLogOn(const std::string& folder, std::string& console);

// Reads the folder's log and the results handed in beside it (eredmenyek-*.csv) and
// writes eredmenyek.html there. With neither the console says how to turn the log on,
// and the exit code is 1.
int WriteClassReport(const std::string& folder, std::string& console);

// The time, login name and machine name of a row written now.
void StampRow(Row& row);

// Adds the row to the log at logPath: 0, or the file layer's error number
// (files/ioerror.h) of why it could not. A missing log (deleted meanwhile: turned off)
// is ioerror::kFileNotFound and is not created again.
int AppendClassLogRow(const std::string& logPath, const Row& row);

// The console line for a row that could not be written.
std::string AppendFailureLine(int error);
// Why a file could not be written, in a few Hungarian words, from the file layer's
// error number.
std::string ErrorReason(int error);

}  // namespace classlog
