// The teacher's report of a class results log: one self-contained HTML page (inline
// CSS and SVG, no script, nothing fetched), readable on a phone and printable on A4.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace classlog {

struct PupilSummary {
  std::string name;  // the name given, or the login name where none was
  int exercises = 0, solved = 0;
  int bestPercent = -1;    // among the solved boards; -1 when none was solved
  int bestSeconds = -1;    // the fewest seconds among the solved boards at bestPercent
  int medianPercent = -1;  // of the solved boards, halves rounded up
  std::string lastPlayed;  // time of the latest row, as written
  long long lastWhen = 0;
  std::vector<int> progress;  // percent of each solved board, oldest first
};

struct KindCount {
  int kind = 0;
  int count = 0;  // wrong picks with a card of this kind
};

struct PairCount {
  std::string first, second;  // card texts; first is the smaller as bytes
  int count = 0;
};

struct ClassSummary {
  std::string firstTime, lastTime;  // the earliest and the latest row, as written
  int exercises = 0, solved = 0, givenUp = 0;
  std::vector<PupilSummary> pupils;  // in Hungarian alphabetical order
  std::vector<KindCount> kinds;      // all 16, most confused first
  std::vector<PairCount> pairs;      // most often picked together first
  std::vector<int> badLines;         // lines of the file that could not be read
};

// The figures of a whole log file's contents.
ClassSummary Summarize(std::string_view logContents);

// How many of the most frequent pairs the page lists.
inline constexpr std::size_t kReportPairs = 10;

std::string ReportHtml(const ClassSummary& summary);

}  // namespace classlog
