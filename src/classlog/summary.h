// The figures of the teacher's report: the class's counts, each pupil's boards and
// progress, and what the class confuses (the identities, and the pairs of cards).
// Gathered row by row, so that rows may come from one log or from several.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "classlog/logread.h"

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
  // Practice boards, solved or given up; the figures above count the timed boards only.
  int practice = 0;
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
  int practice = 0;                  // of the exercises, the practice boards
  std::vector<PupilSummary> pupils;  // in Hungarian alphabetical order
  std::vector<KindCount> kinds;      // all 16, most confused first
  std::vector<PairCount> pairs;      // most often picked together first
  std::vector<int> badLines;         // lines of the file that could not be read
};

// A pupil's figures so far, with the solved boards' (when, percent) for the progress.
struct PupilTally {
  PupilSummary summary;
  std::vector<std::pair<long long, int>> solvedAt;
};

// The figures of the rows taken so far, before they are put in the report's order.
struct ClassTally {
  ClassSummary summary;  // the class's counts and period; pupils, kinds and pairs come last
  long long firstWhen = 0, lastWhen = 0;
  std::unordered_map<std::string, PupilTally> pupils;  // by the name the report shows
  std::array<int, 17> kindCounts = {};                 // by kind 1..16
  std::unordered_map<std::string, PairCount> pairs;    // by the two texts, smaller first
  std::string key;                                     // reused for the lookups
};

void TallyRow(ClassTally& tally, const ReadRow& row);

// The figures in the report's order; the tally is used up.
ClassSummary SummaryOf(ClassTally& tally);

// The figures of a whole log file's contents.
ClassSummary Summarize(std::string_view logContents);

}  // namespace classlog
