#include "classlog/whoplays.h"

#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace classlog {
namespace {

// The result panel's box and lines, and its name cells from (288, 295) on, as the
// hall of fame's name entry draws them.
constexpr std::int16_t kTextX = 160;
constexpr std::int16_t kNameX = 288;
constexpr std::int16_t kNameY = 295;
constexpr std::int16_t kNameBottom = 311;

std::int16_t CellX(int n) { return static_cast<std::int16_t>(kNameX + 8 * n); }

struct Line {
  std::int16_t y;
  std::uint8_t colour;
  Text text;
};

constexpr Line kLines[] = {
    {180, colour::kWhite, Cp("Ki játszik?")},
    {215, colour::kGreen, Cp("Az eredményed a tanárod naplójába kerül")},
    {235, colour::kGreen, Cp("ezen a néven.")},
    {295, colour::kWhite, Cp("Írd be a neved:")},
    {325, colour::kWhite, Cp("Majd nyomd meg az <ENTER>-t.")},
    {345, colour::kWhite, Cp("<ESC>: vissza a címlapra.")},
};

void DrawPanel(const PlayerName& name) {
  ClearDevice();
  SetFillStyle(SolidFill, colour::kNavy);
  Bar(120, 150, 520, 370);
  SetColor(colour::kCyan);
  Rectangle(120, 150, 520, 370);
  Rectangle(118, 148, 522, 372);
  for (const Line& line : kLines) {
    SetColor(line.colour);
    DrawShadowText(kTextX, line.y, line.text);
  }
  SetColor(colour::kYellow);
  DrawFontText(kNameX, kNameY, name);
}

}  // namespace

bool AskWhoPlays(PlayerName& name) {
  PlayerName typed = name;
  DrawPanel(typed);
  SetFillStyle(SolidFill, colour::kNavy);
  BeginTextEntry();
  bool confirmed = false;
  for (;;) {
    const int n = typed.length;
    SetColor(colour::kRed);
    DrawFontText(CellX(n), kNameY, Cp("?"));
    const std::uint8_t key = ReadKey();
    if (QuitRequested() || key == kKeyEsc) break;
    const NameStep step = NextName(typed, key);
    if (step.edit == NameEdit::DropExtended) {
      ReadKey();  // an extended key is dropped whole
    } else if (step.edit == NameEdit::Append) {
      Bar(CellX(n), kNameY, static_cast<std::int16_t>(CellX(n) + 8), kNameBottom);
      CountedString<1> c;
      c.Append(key);
      SetColor(colour::kYellow);
      DrawFontText(CellX(n), kNameY, c);
    } else if (step.edit == NameEdit::Erase) {
      Bar(CellX(n - 1), kNameY, static_cast<std::int16_t>(CellX(n) + 8), kNameBottom);
    }
    typed = step.name;
    if (step.edit == NameEdit::Done) {
      confirmed = true;
      break;
    }
  }
  EndTextEntry();
  if (confirmed) name = typed;
  return confirmed;
}

}  // namespace classlog
