// --jelentes: the folder's log and the results handed in beside it read from their
// files, and the report written beside them. A unit of its own: the browser's game
// keeps the log's other commands but never makes a report here.
#include <algorithm>
#include <vector>

#include "classlog/reportfiles.h"
#include "files/appendfile.h"
#include "files/atomicfile.h"
#include "files/folderfiles.h"
#include "platform/hostfacts.h"
#include "shell/classlogfiles.h"

namespace classlog {
namespace {

// The folder's log and the results handed in beside it, read in the report's order.
// A folder that cannot be listed still gives its log. False when there is neither.
bool ReadReportFiles(const std::string& folder, FilesTally& files) {
  std::vector<std::string> names;
  folderfiles::FilesInFolder(folder, names);
  std::erase_if(names, [](const std::string& name) { return !IsReportFileName(name); });
  if (names.empty() && appendfile::FileExists(PathInFolder(folder, kLogFileName).c_str()))
    names.push_back(kLogFileName);
  std::sort(names.begin(), names.end(), ReadsBefore);
  files.expected = names.size();
  std::string contents;
  for (const std::string& name : names) {
    if (const int error =
            appendfile::ReadWholeFile(PathInFolder(folder, name.c_str()).c_str(), contents))
      TallyUnreadableFile(files, name, ErrorReason(error));
    else
      TallyFile(files, name, contents);
  }
  return !names.empty();
}

}  // namespace

int WriteClassReport(const std::string& folder, std::string& console) {
  FilesTally files;
  if (!ReadReportFiles(folder, files)) {
    console +=
        "Ebben a mappában nincs eredménynapló (eredmenyek.csv), sem beadott eredmény "
        "(eredmenyek-*.csv), így jelentés sem készülhet. A napló bekapcsolása: kalvora2 "
        "--naplo [MAPPA]\n";
    return 1;
  }
  if (std::none_of(files.files.begin(), files.files.end(),
                   [](const ReportSource& f) { return f.unreadable.empty(); })) {
    console += FilesNotes(files.files);
    return 1;
  }
  const std::string html = FilesReportHtml(files);
  const std::string report = PathInFolder(folder, kReportFileName);
  if (const int error = ReplaceFileAtomically(report.c_str(), html.data(), html.size())) {
    console += "A jelentést nem sikerült írni (" + report + "): " + ErrorReason(error) + ".\n";
    return 1;
  }
  console += "A jelentés elkészült: " + hostfacts::AbsolutePath(report) + "\n";
  console += FilesNotes(files.files);
  return 0;
}

}  // namespace classlog
