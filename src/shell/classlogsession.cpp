/*
 * Turns an exercise's result into one log row and remembers failed writes in the Session, so that
 * play goes on and FailureLine can report them at the end.
 */
#include "shell/classlogsession.h"

#include "files/ioerror.h"
#include "gfx/text/codepage.h"
#include "shell/classlogfiles.h"

namespace classlog {
namespace {

std::string Utf8(const Text& text) { return codepage::ToUtf8(text.chars, text.length); }

}  // namespace

void EndExercise(Session& session, const ExerciseResult& result) {
  Row row;
  StampRow(row);
  row.name = codepage::ToUtf8(session.name.chars, session.name.length);
  row.solved = result.solved;
  row.practice = result.practice;
  row.good = result.figures.good;
  row.wrong = result.figures.wrong;
  row.percent = result.figures.percent;
  row.seconds = result.figures.seconds;
  row.picks.reserve(result.wrongPicks.size());
  for (const ::WrongPick& pick : result.wrongPicks)
    row.picks.push_back(
        {Utf8(pick.firstText), Utf8(pick.secondText), pick.firstKind, pick.secondKind});
  const int error = AppendClassLogRow(session.logPath, row);
  if (error != 0 && error != ioerror::kFileNotFound) {
    // The old count is tested, so only the first failure sets firstError: after two different
    // errors the count is 2 and the first error is kept.
    if (session.rowsNotWritten++ == 0) session.firstError = error;
  }
}

std::string FailureLine(const Session& session) {
  if (session.rowsNotWritten == 0) return "";
  return AppendFailureLine(session.firstError);
}

}  // namespace classlog
