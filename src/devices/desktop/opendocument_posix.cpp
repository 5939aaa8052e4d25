// On Linux desktops xdg-open hands a file to the program the user chose for its kind.
// It may stay until that program ends, so it is started and left to run.
#include <spawn.h>

#include "devices/desktop/opendocument.h"

extern char** environ;

namespace opendocument {

bool OpenDocument(const std::string& path) {
  std::string program = "xdg-open", file = path;
  char* argv[] = {program.data(), file.data(), nullptr};
  pid_t pid = 0;
  return ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

}  // namespace opendocument
