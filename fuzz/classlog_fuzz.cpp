// Reads arbitrary bytes as a class results log, as a spreadsheet might have left it.
// Every row read must be one the game can write again and read back unchanged, and
// the report of any file is a page in which nothing typed into the file can run. A file
// handed in again changes no figure of the report of several files.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "classlog/logread.h"
#include "classlog/report.h"
#include "classlog/reportfiles.h"
#include "classlog/row.h"
#include "classlog/summary.h"

namespace {

bool SameRow(const classlog::Row& a, const classlog::Row& b) {
  if (a.name != b.name || a.login != b.login || a.host != b.host || a.solved != b.solved ||
      a.good != b.good || a.wrong != b.wrong || a.percent != b.percent || a.seconds != b.seconds ||
      a.picks.size() != b.picks.size())
    return false;
  for (std::size_t i = 0; i < a.picks.size(); ++i)
    if (a.picks[i].first != b.picks[i].first || a.picks[i].second != b.picks[i].second ||
        a.picks[i].firstKind != b.picks[i].firstKind ||
        a.picks[i].secondKind != b.picks[i].secondKind)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<classlog::ReadRow> rows;
  std::vector<int> bad;
  classlog::ReadLog(
      input, [&rows](const classlog::ReadRow& r) { rows.push_back(r); }, bad);
  int lastLine = 0;
  for (const int line : bad) {
    if (line <= lastLine) std::abort();  // in order, each once
    lastLine = line;
  }
  for (const classlog::ReadRow& r : rows) {
    for (const classlog::WrongPick& p : r.row.picks)
      if (p.firstKind < 1 || p.firstKind > 16 || p.secondKind < 1 || p.secondKind > 16 ||
          p.first.empty() || p.second.empty())
        std::abort();
    const std::string again = std::string(classlog::kLogStart) + classlog::LogLine(r.row);
    std::vector<classlog::ReadRow> back;
    std::vector<int> badAgain;
    classlog::ReadLog(
        again, [&back](const classlog::ReadRow& x) { back.push_back(x); }, badAgain);
    if (back.size() != 1 || !badAgain.empty() || !SameRow(back[0].row, r.row) ||
        back[0].when != r.when)
      std::abort();
  }
  const std::string html = classlog::ReportHtml(classlog::Summarize(input));
  if (html.find("<script") != std::string::npos || html.find("<img") != std::string::npos)
    std::abort();

  const std::string_view first = input.substr(0, size / 2), second = input.substr(size / 2);
  classlog::FilesTally once, again;
  for (classlog::FilesTally* t : {&once, &again}) {
    classlog::TallyFile(*t, "eredmenyek-<script>.csv", first);
    classlog::TallyFile(*t, "eredmenyek-b.csv", second);
  }
  classlog::TallyFile(again, "eredmenyek-<script> (1).csv", first);
  const std::string pageOnce = classlog::FilesReportHtml(once);
  const std::string pageAgain = classlog::FilesReportHtml(again);
  const std::string_view files = "<section>\n<h2>Beolvasott fájlok</h2>";
  if (pageOnce.find("<script") != std::string::npos ||
      pageAgain.find("<script") != std::string::npos ||
      again.files.back().repeated != again.files.back().rows ||
      pageOnce.substr(0, pageOnce.find(files)) != pageAgain.substr(0, pageAgain.find(files)))
    std::abort();
  return 0;
}
