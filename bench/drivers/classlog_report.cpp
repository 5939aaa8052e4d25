// The report as a process of its own, for whole-process figures (/usr/bin/time -v):
//   kalvora_classlog_report FOLDER          writes FOLDER/eredmenyek.html
//   kalvora_classlog_report FOLDER ROWS     first fills FOLDER/eredmenyek.csv with ROWS rows
#include <cstdio>
#include <cstdlib>
#include <string>

#include "classlog_fixture.h"
#include "shell/classlogfiles.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: kalvora_classlog_report FOLDER [ROWS]\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  if (argc > 2) {
    const std::string log = ClassLogOfRows(std::atoi(argv[2]));
    FILE* f = std::fopen(classlog::LogPath(folder).c_str(), "wb");
    if (!f || std::fwrite(log.data(), 1, log.size(), f) != log.size() || std::fclose(f) != 0)
      return 1;
    return 0;
  }
  std::string console;
  const int code = classlog::WriteClassReport(folder, console);
  std::fputs(console.c_str(), stdout);
  return code;
}
