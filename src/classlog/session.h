// The class log through one run of the program: who plays, the wrong picks of the
// board in play, the row written when an exercise ends, and what to tell at the end
// when rows could not be written.
#pragma once

#include <string>

#include "classlog/row.h"
#include "exercise/card.h"
#include "halloffame/nameentry.h"

namespace classlog {

struct Session {
  std::string logPath = kLogFileName;
  PlayerName name;     // the last name typed at "Ki játszik?" in this run
  Row row;             // the exercise in play
  int firstError = 0;  // why the first row that could not be written was not
  int rowsNotWritten = 0;
};

// A new board: its row starts with no wrong pick.
void BeginExercise(Session& session);
// Two cards picked together that were not a pair, as the screen shows them.
void RecordWrongPick(Session& session, const Card& first, const Card& second);
// The exercise ended, solved or given up: its row goes to the log at once, with the
// figures the panel showed. A log deleted meanwhile was turned off: no row, no error.
void EndExercise(Session& session, bool solved, int good, int wrong, int seconds);

// The console line for the end of the run; "" when every row was written.
std::string FailureLine(const Session& session);

}  // namespace classlog
