// One line of the class results log: who played which board, how it ended and which
// cards were taken for each other. The log is a CSV file for spreadsheets: RFC 4180
// with ';' between fields (the list separator of Hungarian spreadsheets), CRLF line
// ends, UTF-8 with a byte-order mark at the start so that spreadsheets show ő and ű.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classlog {

// The log's file name in the play folder; the log is kept only while it is there.
inline constexpr const char* kLogFileName = "eredmenyek.csv";
inline constexpr const char* kReportFileName = "eredmenyek.html";

// Byte-order mark, header row and its line end: how every log begins.
inline constexpr std::string_view kLogStart =
    "\xEF\xBB\xBF"
    "időpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták\r\n";
inline constexpr int kColumns = 11;

// Two cards picked together that were not a pair: their texts as the screen showed
// them (UTF-8) and their identity kinds, 1..16.
struct WrongPick {
  std::string first, second;
  int firstKind = 0, secondKind = 0;
};

struct Row {
  std::string time;  // ISO 8601 local time with offset, to the second
  std::string name;  // as typed at "Ki játszik?"; may be empty
  std::string login, host;
  bool solved = false;
  bool practice = false;  // a practice board: "gyakorlás", or "gyakorlás, feladta"
  int good = 0, wrong = 0, percent = 0, seconds = 0;
  std::vector<WrongPick> picks;
};

// The field `eredmény`: "kész" or "feladta", for a practice board "gyakorlás" or
// "gyakorlás, feladta".
std::string_view ResultText(const Row& row);

// 2026-12-25T10:15:03+01:00
// A moment of the local clock as a row writes it, with its offset from UTC in minutes
// (east positive).
struct RowTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int offsetMinutes = 0;
};
std::string IsoTimeText(const RowTime& t);

// A text field as it stands in the file: a text a spreadsheet would take for a formula
// (one starting with = + - @ tab or CR) gets a leading apostrophe, as does one that
// starts with an apostrophe itself, so that reading takes exactly one off again; then
// it is quoted where RFC 4180 needs it (a ';', a '"' or a line end in it).
std::string TextField(std::string_view text);
// The same without the apostrophe, for fields that are never formulas (numbers).
std::string QuotedField(std::string_view text);

// The joined texts of the wrong picks: "A ≠ B | C ≠ D"; and their kinds: "3:5 | 7:2".
std::string PicksText(const std::vector<WrongPick>& picks);
std::string KindsText(const std::vector<WrongPick>& picks);

// The whole line, with its CRLF.
std::string LogLine(const Row& row);

}  // namespace classlog
