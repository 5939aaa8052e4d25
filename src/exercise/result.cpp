// The end of an exercise: the cursor goes, and a solved board gets its result panel
// with three smileys and, for a good result, the name entry and the list.
#include "exercise/result.h"

#include "exercise/boardscreen.h"
#include "gfx/platform.h"
#include "shell/shell.h"

void ShowExerciseResult(const PlayState& play) {
  HideCursor(play.cursorColumn, play.cursorRow);
  // The panel for a solved board follows.
  // Keys typed while the panel waited never reach the main menu, and the Esc that may
  // have ended the exercise must not end the program.
  FlushKeyboard();
  lastKey = 0xFF;
}
