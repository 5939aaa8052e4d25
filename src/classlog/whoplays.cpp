#include "classlog/whoplays.h"

#include "exercise/result.h"
#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "halloffame/narration.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace classlog {
namespace {

// The result panel's lines; the name is typed on the line of "Írd be a neved:", in the
// name entry's own cells.
constexpr PanelLine kLines[] = {
    {180, colour::kWhite, Cp("Ki játszik?")},
    {215, colour::kGreen, Cp("Az eredményed a tanárod naplójába kerül")},
    {235, colour::kGreen, Cp("ezen a néven.")},
    {295, colour::kWhite, Cp("Írd be a neved:")},
    {325, colour::kWhite, Cp("Majd nyomd meg az <ENTER>-t.")},
    {345, colour::kWhite, Cp("<ESC>: vissza a címlapra.")},
};

void DrawPanel() {
  ClearDevice();
  DrawPanelBox();
  DrawPanelLines(kLines);
}

}  // namespace

bool AskWhoPlays(PlayerName& name) {
  PlayerName typed = name;
  DrawPanel();
  SetFillStyle(SolidFill, colour::kNavy);
  if (HallOfFameNarration* narration = HallOfFameNarrator()) narration->WhoPlaysShown(typed);
  BeginTextEntry();
  const std::uint8_t key = ReadName(typed, true);
  EndTextEntry();
  if (QuitRequested() || key != kKeyEnter) return false;
  name = typed;
  return true;
}

}  // namespace classlog
