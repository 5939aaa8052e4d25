#include "classlog/reportfiles.h"

#include <algorithm>
#include <charconv>

#include "classlog/hungarian.h"
#include "classlog/logread.h"
#include "classlog/row.h"

namespace classlog {
namespace {

bool EndsWithCsv(std::string_view name) {
  return name.size() >= 4 && SameFileName(name.substr(name.size() - 4), ".csv");
}

void AppendNumber(std::string& key, std::size_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  key.append(digits, end);
  key += ';';
}

void AppendKeyField(std::string& key, std::string_view field) {
  AppendNumber(key, field.size());
  key += field;
}

// What identifies a row: all its fields as read (the time as written, the name, login
// and machine without a formula guard, the result, the four numbers, each wrong pick's
// texts and kinds); not the line it stands on. The same board in two files gives the
// same row, and two boards that ended apart give two: the time is to the second, and
// two pupils who end at the same second with the same figures differ in their names,
// logins or machines. Each text is written with its length, so that no text can pass
// for two fields.
void RowKey(const Row& row, std::string& key) {
  key.clear();
  for (const std::string* field : {&row.time, &row.name, &row.login, &row.host})
    AppendKeyField(key, *field);
  for (const int number : {row.solved ? 1 : 0, row.good, row.wrong, row.percent, row.seconds})
    AppendNumber(key, static_cast<std::size_t>(number));
  for (const WrongPick& pick : row.picks) {
    AppendKeyField(key, pick.first);
    AppendKeyField(key, pick.second);
    AppendNumber(key, static_cast<std::size_t>(pick.firstKind));
    AppendNumber(key, static_cast<std::size_t>(pick.secondKind));
  }
}

}  // namespace

bool IsReportFileName(std::string_view name) {
  constexpr std::string_view kHandedIn = "eredmenyek-";
  if (SameFileName(name, kLogFileName)) return true;
  return name.size() > kHandedIn.size() + 4 &&
         SameFileName(name.substr(0, kHandedIn.size()), kHandedIn) && EndsWithCsv(name);
}

// Names compare without ".csv", so that a copy the browser saved beside a file,
// "eredmenyek-Anna-2026-01-05 (1).csv", comes after it.
bool ReadsBefore(std::string_view a, std::string_view b) {
  const bool aIsLog = SameFileName(a, kLogFileName), bIsLog = SameFileName(b, kLogFileName);
  if (aIsLog != bIsLog) return aIsLog;
  const auto stem = [](std::string_view name) {
    return EndsWithCsv(name) ? name.substr(0, name.size() - 4) : name;
  };
  const int order = HungarianCompare(stem(a), stem(b));
  return order != 0 ? order < 0 : a < b;
}

// A row counts unless an earlier file held it: a file that holds a row k times adds
// it only beyond the times the earlier file that held it most did. So one file alone
// keeps every row it has, as a log with two boards of the same second would, and a
// file handed in twice adds nothing the second time.
void TallyFile(FilesTally& t, std::string_view name, std::string_view contents) {
  ReportSource file;
  file.name = name;
  t.inThisFile.clear();
  const bool alone = t.files.empty() && t.expected == 1;
  ReadLog(
      contents,
      [&t, &file, alone](const ReadRow& r) {
        ++file.rows;
        if (alone) {
          TallyRow(t.tally, r);
          return;
        }
        RowKey(r.row, t.key);
        const int times = ++t.inThisFile[t.key];
        if (!t.held.empty()) {
          const auto before = t.held.find(t.key);
          if (before != t.held.end() && times <= before->second) {
            ++file.repeated;
            return;
          }
        }
        TallyRow(t.tally, r);
      },
      file.badLines);
  if (t.held.empty()) {
    t.held.swap(t.inThisFile);
  } else {
    for (const auto& [key, times] : t.inThisFile) {
      int& most = t.held[key];
      most = std::max(most, times);
    }
  }
  t.inThisFile.clear();
  t.files.push_back(std::move(file));
}

void TallyUnreadableFile(FilesTally& t, std::string_view name, std::string_view why) {
  ReportSource file;
  file.name = name;
  file.unreadable = why;
  t.files.push_back(std::move(file));
}

std::string FilesReportHtml(FilesTally& t) {
  const ClassSummary summary = SummaryOf(t.tally);
  t.held.clear();
  t.inThisFile.clear();
  return ReportHtml(summary, t.files);
}

std::string FilesNotes(const std::vector<ReportSource>& files) {
  std::string notes;
  if (IsTheLogAlone(files)) {
    if (!files.front().badLines.empty())
      notes += std::to_string(files.front().badLines.size()) +
               " sort nem sikerült beolvasni a naplóból; a jelentés a végén felsorolja őket.\n";
    return notes;
  }
  int rows = 0, repeated = 0, bad = 0, read = 0;
  for (const ReportSource& f : files) {
    if (!f.unreadable.empty()) continue;
    ++read;
    rows += f.rows;
    repeated += f.repeated;
    bad += static_cast<int>(f.badLines.size());
  }
  if (read > 0) {
    notes +=
        "Beolvasott fájlok: " + std::to_string(read) + ", bennük " + std::to_string(rows) + " sor";
    if (repeated > 0)
      notes += "; " + std::to_string(repeated) +
               " sor egy előző fájlban is szerepelt, ezek csak egyszer számítanak";
    notes += ".\n";
  }
  if (bad > 0)
    notes +=
        std::to_string(bad) + " sort nem sikerült beolvasni; a jelentés a végén felsorolja őket.\n";
  for (const ReportSource& f : files)
    if (!f.unreadable.empty())
      notes += "Nem sikerült beolvasni ezt a fájlt: " + f.name + " (" + f.unreadable + ").\n";
  return notes;
}

}  // namespace classlog
