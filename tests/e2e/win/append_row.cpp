// A Windows program that adds one results row to a log the way the game does, for the
// Wine test of the log's locking (wine_classlog.sh):
//   append_row.exe LOG NAME PADDING
// The row carries PADDING extra characters, so that interleaved writes would show.
// Exit code: 0, or the file layer's error number of the failure.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "classlog/row.h"
#include "files/appendfile.h"
#include "platform/hostfacts.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  classlog::Row row;
  const hostfacts::LocalTime now = hostfacts::Now();
  row.time = classlog::IsoTimeText(
      {now.year, now.month, now.day, now.hour, now.minute, now.second, now.offsetMinutes});
  row.login = hostfacts::LoginName();
  row.host = hostfacts::HostName();
  row.name = std::string(argv[2]) + std::string(static_cast<std::size_t>(std::atoi(argv[3])), 'w');
  row.solved = true;
  row.good = 8;
  row.percent = 100;
  row.picks = {{"(a+b)²", "a² + ab", 4, 9}};
  return appendfile::AppendLine(argv[1], classlog::LogLine(row), classlog::kLogStart);
}
