/*
 * Draws the question panel, lets the name entry's reader edit a copy of the name, and hands the
 * copy back only when Enter ends it. The panel and the fill colour are set before the reader
 * starts, and text entry is opened and closed around it.
 */
#include "shell/whoplays.h"

#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "gfx/text/codepage.h"
#include "halloffame/nameentry.h"
#include "halloffame/namepanel.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// On the result panel, the name typed in the name entry's own field.
constexpr PanelLine kQuestionLines[] = {
    {180, colour::kWhite, Cp("Ki játszik?")},
    {215, colour::kGreen, Cp("Az eredményed a tanárod naplójába kerül")},
    {235, colour::kGreen, Cp("ezen a néven.")},
};
constexpr PanelLine kEscLine[] = {{345, colour::kWhite, Cp("<ESC>: vissza a címlapra.")}};

void DrawPanel() {
  ClearDevice();
  DrawPanelBox();
  DrawPanelLines(kQuestionLines);
  DrawPanelLines(kNameLines);
  DrawPanelLines(kEscLine);
}

}  // namespace

bool AskWhoPlays(PlayerName& name, Narrator* narrator) {
  PlayerName typed = name;
  DrawPanel();
  SetFillStyle(SolidFill, colour::kNavy);
  if (narrator) narrator->WhoPlaysShown(typed);
  BeginTextEntry(codepage::ToUtf8(typed.chars, typed.length), NameFor::kPlayer);
  const std::uint8_t key = ReadName(typed, true, narrator);
  EndTextEntry();
  // A quit request refuses even when the last key was Enter. Only `typed` was edited, so `name`
  // needs no restoring here.
  if (QuitRequested() || key != kKeyEnter) return false;
  name = typed;
  return true;
}
