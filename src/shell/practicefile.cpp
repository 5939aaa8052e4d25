/*
 * Offers practice by the presence of a file in the play folder and turns its contents into a plan.
 * Reading and reporting are separate steps: ReadPracticeFile returns what it found, error
 * included, and PracticeFileLines later makes console lines from that result without touching the
 * disk. The web link's choice goes through its own reader and needs no file.
 */
#include "shell/practicefile.h"

#include "files/appendfile.h"
#include "platform/hostfacts.h"
#include "shell/classlogfiles.h"

namespace {

// Quotes the title screen's practice button, so the wording here has to follow that caption.
constexpr const char* kWhatItDoes =
    "Amíg ez a fájl a mappában van, a címképen a \"3 - Gyakorlás\" gomb óra nélküli "
    "gyakorlást indít, amelyben a játék minden tévesztést megmagyaráz. A fájlban "
    "azonosságonként egy sor áll: amelyiket nem kéred, annak a sorát töröld, vagy írj elé "
    "# jelet, és mentsd el (például a Jegyzettömbbel). Kikapcsolás: a fájl törlése.";

}  // namespace

std::string PracticeFilePath(const std::string& folder) {
  // The empty folder has to be handled before back() is called on it.
  if (folder.empty() || folder == ".") return kPlanFileName;
  const char last = folder.back();
  return folder + (last == '/' || last == '\\' ? "" : "/") + kPlanFileName;
}

bool PracticeIsOn(const std::string& folder) {
  return appendfile::FileExists(PracticeFilePath(folder).c_str());
}

int TurnPracticeOn(const std::string& folder, std::string& console) {
  const std::string path = PracticeFilePath(folder);
  // An existing file is never written to, so the teacher's edits survive turning practice on
  // again.
  const bool existed = appendfile::FileExists(path.c_str());
  if (!existed) {
    // The whole template in one write, as the class log writes its header.
    const int error = appendfile::AppendLine(path.c_str(), "", PracticePlanTemplate(),
                                             appendfile::Missing::Create);
    if (error != 0) {
      console += "A gyakorlást nem sikerült bekapcsolni (" + hostfacts::AbsolutePath(path) +
                 "): " + classlog::ErrorReason(error) + ".\n";
      return 1;
    }
  }
  console += (existed ? "A gyakorlás már be van kapcsolva: " : "A gyakorlás bekapcsolva: ") +
             hostfacts::AbsolutePath(path) + "\n" + kWhatItDoes + "\n";
  return 0;
}

PracticeFileReading ReadPracticeFile(const std::string& folder) {
  PracticeFileReading reading;
  const std::string path = PracticeFilePath(folder);
  // Presence is recorded apart from the read, so a file that is there but cannot be read still
  // counts as present and carries its error.
  reading.present = appendfile::FileExists(path.c_str());
  if (!reading.present) return reading;
  std::string contents;
  reading.error = appendfile::ReadWholeFile(path.c_str(), contents);
  // Only a successful read is parsed; otherwise the plan keeps its initial value.
  if (reading.error == 0) reading.plan = ReadPracticePlan(contents);
  return reading;
}

std::vector<std::string> PracticeFileLines(const PracticeFileReading& reading) {
  std::vector<std::string> lines;
  // The 16 is spelled out in the text and must change together with the number of kinds.
  if (reading.error != 0)
    lines.push_back(std::string("A ") + kPlanFileName + " nem olvasható (" +
                    classlog::ErrorReason(reading.error) +
                    "), ezért a gyakorlás mind a 16 azonosságot felhasználja.");
  for (const UnreadableLine& line : reading.plan.unreadable)
    lines.push_back(UnreadableLineText(line));
  return lines;
}

KindMask PracticeLinkKinds(std::string_view value, std::string& consoleLine) {
  const PracticeLink link = ReadPracticeLink(value);
  // Replaces whatever the caller's string held, unlike TurnPracticeOn, which appends to its
  // console text.
  consoleLine = InvalidLinkItemsText(link.invalid);
  return link.kinds;
}
