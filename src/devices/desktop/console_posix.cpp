/*
 * Writes console text to stdout unchanged and flushes it at once.
 */
#include <cstdio>

#include "devices/desktop/console.h"

void ConsoleWrite(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void ConsoleFinish(int, bool) { std::fflush(stdout); }
