// The teacher's report of a class results log: one self-contained HTML page (inline
// CSS and SVG, no script, nothing fetched), readable on a phone and printable on A4.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "classlog/summary.h"

namespace classlog {

// How many of the most frequent pairs the page lists.
inline constexpr std::size_t kReportPairs = 10;

// The page of one log: its last section lists the lines it could not read.
std::string ReportHtml(const ClassSummary& summary);

// One file a report was made of, as the page's last section names it.
struct ReportSource {
  std::string name;        // without its folder
  std::string unreadable;  // why the file could not be read; empty when it was read
  int rows = 0;            // its readable rows
  int repeated = 0;        // of those, the rows an earlier file held already
  std::vector<int> badLines;
};

// The page of several files: its last section names each file and the lines of each
// that could not be read. The class's log read alone gives the log's page.
std::string ReportHtml(const ClassSummary& summary, const std::vector<ReportSource>& files);

// Whether the files are the class's log alone (eredmenyek.csv, letters in any case),
// read.
bool IsTheLogAlone(const std::vector<ReportSource>& files);

// Whether two file names are the same but for the case of their ASCII letters.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace classlog
