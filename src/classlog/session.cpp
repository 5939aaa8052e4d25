/*
 * Builds one log row over the course of a board: BeginExercise empties it, RecordWrongPick adds to
 * it, and EndExercise fills in the figures and appends it to the log. Failed appends do not stop
 * play; they are counted for FailureLine to report later.
 */
#include "classlog/session.h"

#include "classlog/classlog.h"
#include "exercise/stats.h"
#include "files/ioerror.h"
#include "gfx/text/codepage.h"

namespace classlog {

void BeginExercise(Session& session) {
  session.row = Row{};
  // Room for 16 picks is set aside, not a limit: a seventeenth makes the vector grow.
  session.row.picks.reserve(16);
}

void RecordWrongPick(Session& session, const Card& first, const Card& second) {
  session.row.picks.push_back({codepage::ToUtf8(first.text.chars, first.text.length),
                               codepage::ToUtf8(second.text.chars, second.text.length), first.kind,
                               second.kind});
}

void EndExercise(Session& session, bool solved, int good, int wrong, int seconds) {
  Row& row = session.row;
  StampRow(row);
  row.name = codepage::ToUtf8(session.name.chars, session.name.length);
  row.solved = solved;
  row.good = good;
  row.wrong = wrong;
  // Until the first answer the panel shows its label's 0.
  row.percent = good + wrong > 0 ? SuccessPercent(static_cast<std::int16_t>(good),
                                                  static_cast<std::int16_t>(wrong))
                                 : 0;
  row.seconds = seconds;
  const int error = AppendClassLogRow(session.logPath, row);
  if (error != 0 && error != ioerror::kFileNotFound) {
    // The count is tested before it goes up, so after three failures it is 3 and firstError still
    // holds the first.
    if (session.rowsNotWritten++ == 0) session.firstError = error;
  }
}

std::string FailureLine(const Session& session) {
  if (session.rowsNotWritten == 0) return "";
  return AppendFailureLine(session.firstError);
}

}  // namespace classlog
