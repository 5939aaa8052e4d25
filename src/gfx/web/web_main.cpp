// The browser program: the game on the web device, started once the stored hall of
// fame has been read back from IndexedDB.
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "exercise/card.h"
#include "gfx/codepage.h"
#include "gfx/web/web_device.h"
#include "halloffame/table.h"
#include "shell/shell.h"

int main() {
  // Emscripten starts with a umask of 0777, which would create the table without any
  // permission bits: unreadable at the next start. Take the usual one.
  umask(022);
  PlatformUseDevice(WebDeviceInstance());
  MountWebStorage();
  RunProgram();
}

// Read-only views for the browser test, which plays the game through the page.
extern "C" {

// The kind of the card at (column, row), 0 once its pair has been found.
EMSCRIPTEN_KEEPALIVE int KalvoraBoardKind(int column, int row) {
  if (column < 0 || column >= kBoardColumns || row < 0 || row >= kBoardRows) return -1;
  const Card& card = board.cells[column][row];
  return card.state == Matched ? 0 : card.kind;
}

// The name at place 1..10 of the hall of fame in memory, as UTF-8.
EMSCRIPTEN_KEEPALIVE const char* KalvoraHallName(int place) {
  static std::string name;
  name.clear();
  if (place >= 1 && place <= kPlaces) {
    const auto& entry = hallOfFame.entries[place - 1].playerName;
    name = codepage::ToUtf8(entry.chars, entry.length);
  }
  return name.c_str();
}

}  // extern "C"
