// The report of a teacher's folder of files: the class's own log (eredmenyek.csv) and
// the files pupils handed in from the browser (eredmenyek-<név>-<YYYY-MM-DD>.csv), read
// one after the other into one tally. A row handed in twice (the same file twice, or the
// same rows in two files) counts once. The desktop and the browser give the files to
// the same calls in the same order, so that the same files make the same page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "classlog/report.h"
#include "classlog/summary.h"

namespace classlog {

// Whether the desktop's report reads a file of this name: the log, or a handed-in
// file, eredmenyek-*.csv. Letters compare without case, as on Windows.
bool IsReportFileName(std::string_view name);

// The order the files are read in: the log first, then the others by their names
// without ".csv" in Hungarian order (bytes decide a tie).
bool ReadsBefore(std::string_view a, std::string_view b);

struct FilesTally {
  // How many files will be given, where known: a file read alone has no row that
  // another could repeat, so its rows keep no key.
  std::size_t expected = 0;
  ClassTally tally;
  std::vector<ReportSource> files;  // in the order they were read
  // The rows read so far, by their fields: how many times the file that held a row
  // most often held it.
  std::unordered_map<std::string, int> held;
  std::unordered_map<std::string, int> inThisFile;
  std::string key;  // reused for each row
};

// Reads the contents of one file into the tally.
void TallyFile(FilesTally& t, std::string_view name, std::string_view contents);
// Names a file that could not be read, and why (a few Hungarian words).
void TallyUnreadableFile(FilesTally& t, std::string_view name, std::string_view why);

// The page of the files read; the tally's figures are used up, its files stay.
std::string FilesReportHtml(FilesTally& t);

// What the console says of the files after "A jelentés elkészült": rows that could not
// be read, rows handed in twice, files that could not be read. UTF-8 lines.
std::string FilesNotes(const std::vector<ReportSource>& files);

}  // namespace classlog
