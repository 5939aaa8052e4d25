// The program of the browser's report page (jelentes.html): the report the desktop's
// --jelentes writes, of the files the teacher picks or drops on the page. The page
// hands over each file's name and bytes, then asks for the report; the files are read
// in the desktop's order, so the same files give the same bytes. It touches no file
// and no network: what it is given stays in the tab.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "classlog/reportfiles.h"

namespace {

struct GivenFile {
  std::string bytes;  // the name (UTF-8), then the contents
  std::size_t nameSize = 0;
  bool readable = true;

  std::string_view Name() const { return std::string_view(bytes).substr(0, nameSize); }
  std::string_view Contents() const { return std::string_view(bytes).substr(nameSize); }
};

std::vector<GivenFile> given;
std::string page, notes;

}  // namespace

extern "C" {

// Room for the next file: nameSize bytes of its name, then contentSize bytes of its
// contents, which the page writes there. A file the browser could not read comes with
// its name only.
EMSCRIPTEN_KEEPALIVE char* kalvora_report_add(std::size_t nameSize, std::size_t contentSize,
                                              int readable) {
  GivenFile& file = given.emplace_back();
  file.bytes.resize(nameSize + contentSize);
  file.nameSize = nameSize;
  file.readable = readable != 0;
  return file.bytes.data();
}

// Makes the report of the files given since the last one; gives its size in bytes.
EMSCRIPTEN_KEEPALIVE std::size_t kalvora_report_make() {
  std::stable_sort(given.begin(), given.end(), [](const GivenFile& a, const GivenFile& b) {
    return classlog::ReadsBefore(a.Name(), b.Name());
  });
  classlog::FilesTally tally;
  tally.expected = given.size();
  for (GivenFile& file : given) {
    if (file.readable)
      classlog::TallyFile(tally, file.Name(), file.Contents());
    else
      classlog::TallyUnreadableFile(tally, file.Name(), "a böngésző nem tudta beolvasni");
    std::string().swap(file.bytes);
  }
  given.clear();
  page = classlog::FilesReportHtml(tally);
  notes = classlog::FilesNotes(tally.files);
  return page.size();
}

EMSCRIPTEN_KEEPALIVE const char* kalvora_report_page() { return page.data(); }

// What the desktop's console says of the files read (UTF-8 lines).
EMSCRIPTEN_KEEPALIVE const char* kalvora_report_notes() { return notes.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t kalvora_report_notes_size() { return notes.size(); }

}  // extern "C"
