// The class log through one run of the program: who plays, the row written when an
// exercise ends, and what to tell at the end when rows could not be written.
#pragma once

#include <string>

#include "classlog/row.h"
#include "exercise/exerciseresult.h"
#include "exercise/observer.h"
#include "halloffame/table.h"

namespace classlog {

struct Session {
  std::string logPath = kLogFileName;
  PlayerName name;     // the last name typed at "Ki játszik?" in this run
  int firstError = 0;  // why the first row that could not be written was not
  int rowsNotWritten = 0;
};

// The exercise ended, solved or given up: its row goes to the log at once, with the
// figures the panel showed and the wrong picks as the screen showed them. A log deleted
// meanwhile was turned off: no row, no error.
void EndExercise(Session& session, const ExerciseResult& result);

// Watches one board of the session: its end becomes the row.
class SessionObserver final : public ExerciseObserver {
 public:
  explicit SessionObserver(Session& session) : session_(session) {}
  void Ended(const ExerciseResult& result) override { EndExercise(session_, result); }

 private:
  Session& session_;
};

// The console line for the end of the run; "" when every row was written.
std::string FailureLine(const Session& session);

}  // namespace classlog
