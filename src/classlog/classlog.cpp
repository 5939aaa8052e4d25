/*
 * Switches the class log on, appends rows to it and builds the report from the logs in one folder.
 * The log file's existence is the only switch: TurnClassLogOn creates it, and LogIsOn merely looks
 * for it. The report path reads each report file of the folder into one tally, renders that as
 * HTML and writes it beside the logs. TurnClassLogOn and WriteClassReport return 0 or 1 and add
 * their messages to console, while AppendClassLogRow hands back an error number that
 * AppendFailureLine can put into words.
 */
#include "classlog/classlog.h"

#include <algorithm>
#include <vector>

#include "classlog/reportfiles.h"
#include "files/appendfile.h"
#include "files/atomicfile.h"
#include "files/folderfiles.h"
#include "files/ioerror.h"
#include "platform/hostfacts.h"

namespace classlog {
namespace {

// An empty folder or "." gives the bare name; "logs" gives "logs/" and the name, and a folder that
// already ends in a slash or backslash gets no second one.
std::string Beside(const std::string& folder, const char* name) {
  if (folder.empty() || folder == ".") return name;
  const char last = folder.back();
  return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

constexpr const char* kWhatIsLogged =
    "Minden befejezett vagy feladott feladat után egy sor kerül bele: az időpont, a "
    "játékos neve, a felhasználó és a gép neve, az eredmény (kész vagy feladta), a jó és "
    "a rossz válaszok száma, a százalék, a másodpercek és a tévesztett kártyapárok. A "
    "napló ebben a mappában marad, a program sehova nem küldi el. Kikapcsolás: a fájl "
    "törlése.";

// The folder's log and the results handed in beside it, read in the report's order.
// A folder that cannot be listed still gives its log. False when there is neither.
bool ReadReportFiles(const std::string& folder, FilesTally& files) {
  std::vector<std::string> names;
  folderfiles::FilesInFolder(folder, names);
  std::erase_if(names, [](const std::string& name) { return !IsReportFileName(name); });
  if (names.empty() && appendfile::FileExists(Beside(folder, kLogFileName).c_str()))
    names.push_back(kLogFileName);
  // Sorted before the tally, since the loop below feeds the files in this order.
  std::sort(names.begin(), names.end(), ReadsBefore);
  // Counts the files that turn out unreadable too, as it is set before any is opened.
  files.expected = names.size();
  std::string contents;
  for (const std::string& name : names) {
    if (const int error = appendfile::ReadWholeFile(Beside(folder, name.c_str()).c_str(), contents))
      TallyUnreadableFile(files, name, ErrorReason(error));
    else
      TallyFile(files, name, contents);
  }
  return !names.empty();
}

}  // namespace

std::string LogPath(const std::string& folder) { return Beside(folder, kLogFileName); }

bool LogIsOn(const std::string& folder) { return appendfile::FileExists(LogPath(folder).c_str()); }

// The phrase has no capital and no full stop, because callers set it after a colon and close the
// sentence themselves.
std::string ErrorReason(int error) {
  switch (error) {
    case ioerror::kAccessDenied:
      return "a fájl vagy a mappa írásvédett";
    case ioerror::kDiskFull:
      return "nincs elég hely a lemezen";
    case ioerror::kFileNotFound:
    case ioerror::kPathNotFound:
      return "nincs ilyen fájl vagy mappa";
    case ioerror::kIsAFolder:
      return "ezen a néven egy mappa van";
    case ioerror::kReadFault:
    case ioerror::kWriteFault:
      return "a lemez írása vagy olvasása nem sikerült";
    default:
      return "hiba történt (" + std::to_string(error) + ")";
  }
}

std::string AppendFailureLine(int error) {
  return "Az eredménynaplót nem sikerült írni: " + ErrorReason(error) + ".";
}

int TurnClassLogOn(const std::string& folder, std::string& console) {
  const std::string path = LogPath(folder);
  // Asked before the append, which would make the answer true every time; an existing log is left
  // untouched.
  const bool existed = appendfile::FileExists(path.c_str());
  if (!existed) {
    const int error =
        appendfile::AppendLine(path.c_str(), "", kLogStart, appendfile::Missing::Create);
    if (error != 0) {
      console +=
          "Az eredménynaplót nem sikerült létrehozni (" + path + "): " + ErrorReason(error) + ".\n";
      return 1;
    }
  }
  console +=
      (existed ? "Az eredménynapló már be van kapcsolva: " : "Az eredménynapló bekapcsolva: ") +
      hostfacts::AbsolutePath(path) + "\n" + kWhatIsLogged + "\n";
  return 0;
}

int WriteClassReport(const std::string& folder, std::string& console) {
  FilesTally files;
  if (!ReadReportFiles(folder, files)) {
    console +=
        "Ebben a mappában nincs eredménynapló (eredmenyek.csv), sem beadott eredmény "
        "(eredmenyek-*.csv), így jelentés sem készülhet. A napló bekapcsolása: kalvora2 "
        "--naplo [MAPPA]\n";
    return 1;
  }
  // Stops only when every file has a reason for being unreadable; with one readable file out of
  // two the report is still made. Returning here leaves an earlier report as it was.
  if (std::none_of(files.files.begin(), files.files.end(),
                   [](const ReportSource& f) { return f.unreadable.empty(); })) {
    console += FilesNotes(files.files);
    return 1;
  }
  const std::string html = FilesReportHtml(files);
  const std::string report = Beside(folder, kReportFileName);
  if (const int error = ReplaceFileAtomically(report.c_str(), html.data(), html.size())) {
    console += "A jelentést nem sikerült írni (" + report + "): " + ErrorReason(error) + ".\n";
    return 1;
  }
  console += "A jelentés elkészült: " + hostfacts::AbsolutePath(report) + "\n";
  console += FilesNotes(files.files);
  return 0;
}

// Fills in only the time, login and host; the caller supplies the result itself.
void StampRow(Row& row) {
  row.time = IsoTimeText(hostfacts::Now());
  row.login = hostfacts::LoginName();
  row.host = hostfacts::HostName();
}

int AppendClassLogRow(const std::string& logPath, const Row& row) {
  return appendfile::AppendLine(logPath.c_str(), LogLine(row), kLogStart);
}

}  // namespace classlog
