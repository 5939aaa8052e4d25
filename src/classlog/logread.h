// Reading the class results log back, as the game wrote it or as a spreadsheet saved
// it: with or without the byte-order mark, LF, CRLF or CR line ends, fields quoted or
// not, ';', ',' or tab between them, numbers and times in a spreadsheet's own way. A
// line that cannot be read is only counted, with its line number.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "classlog/row.h"

namespace classlog {

// A row as read, with when it was written as seconds since 1970 in UTC (a time written
// without an offset counts as UTC) and the number of the line it starts on.
struct ReadRow {
  Row row;
  long long when = 0;
  int line = 0;
};

// Reads a time as the game writes it (2026-12-25T10:15:03+01:00) or as a spreadsheet
// may save it (2026-12-25 10:15:03, 2026.12.25. 10:15, ...). False when it is none.
bool ReadTime(std::string_view text, long long& when);

// The text field without the apostrophe that the writer put before a formula-like text.
std::string_view UnguardedText(std::string_view field);

// Calls `take` for each readable row, in the order of the file; the numbers of the
// lines that hold no readable row go to badLines (blank lines and the header excepted).
void ReadLog(std::string_view contents, const std::function<void(const ReadRow&)>& take,
             std::vector<int>& badLines);

// The kinds of the wrong picks of each row written under the name, in the order of the
// file, the two kinds of each pick one after the other: what seeds the practice
// memory of a pupil.
std::vector<std::vector<int>> ConfusedKindsOf(std::string_view contents, std::string_view name);

}  // namespace classlog
