/*
 * Keeps the class log switched on or off by nothing but the presence of its file, so each check
 * asks the disk again and no flag is stored here. Turning it on creates the file with its header;
 * a finished exercise then stamps a row and appends it. Failures travel as the file layer's
 * numbers and become Hungarian words only where a console line is built.
 */
#include "shell/classlogfiles.h"

#include "files/appendfile.h"
#include "files/ioerror.h"
#include "platform/hostfacts.h"

namespace classlog {
namespace {

constexpr const char* kWhatIsLogged =
    "Minden befejezett vagy feladott feladat után egy sor kerül bele: az időpont, a "
    "játékos neve, a felhasználó és a gép neve, az eredmény (kész vagy feladta), a jó és "
    "a rossz válaszok száma, a százalék, a másodpercek és a tévesztett kártyapárok. A "
    "napló ebben a mappában marad, a program sehova nem küldi el. Kikapcsolás: a fájl "
    "törlése.";

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
  // Must come before back(), which is undefined on an empty string.
  if (folder.empty() || folder == ".") return name;
  const char last = folder.back();
  // Either slash counts as a separator already there: "a" and "a/" both lead to "a/" plus the
  // name.
  return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

std::string LogPath(const std::string& folder) { return PathInFolder(folder, kLogFileName); }

bool LogIsOn(const std::string& folder) { return appendfile::FileExists(LogPath(folder).c_str()); }

// The reasons have no capital and no full stop, because callers set them inside a longer sentence.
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
  // Asked before the append, since afterwards the file exists in both cases and the closing
  // message could not tell them apart.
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

void StampRow(Row& row) {
  // The clock is read once, so the date, the time and the offset belong to the same moment.
  const hostfacts::LocalTime now = hostfacts::Now();
  row.time = IsoTimeText(
      {now.year, now.month, now.day, now.hour, now.minute, now.second, now.offsetMinutes});
  row.login = hostfacts::LoginName();
  row.host = hostfacts::HostName();
}

int AppendClassLogRow(const std::string& logPath, const Row& row) {
  return appendfile::AppendLine(logPath.c_str(), LogLine(row), kLogStart);
}

}  // namespace classlog
