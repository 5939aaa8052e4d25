// The desktop program's text console: where the banner, the start-up failure lines
// and the runtime-error line go.
#pragma once

#include <string_view>

// Writes UTF-8 text with "\n" line ends, shown with the host's own line ends.
void ConsoleWrite(std::string_view utf8);
// The last step before the process exits. A Windows player who started the game by a
// double click has no console: a start-up failure is shown to them in a message box.
void ConsoleFinish(int exitCode, bool gameWasShown);
