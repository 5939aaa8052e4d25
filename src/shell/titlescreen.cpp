#include "shell/titlescreen.h"

#include <span>

#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace {

// 210 + 220 / 2 = 320 centres the buttons under the main heading.
constexpr std::int16_t kButtonX = 210;
constexpr std::int16_t kButtonWidth = 220;
constexpr std::int16_t kButtonHeight = 30;

// Each button names its key; a click or tap on the button gives that key.
struct MenuButton {
  std::int16_t y;
  Text caption;
  std::uint8_t key;
};
constexpr MenuButton kMenuButtons[] = {
    {215, Cp(" 1  - Start"), '1'},
    {275, Cp(" 2  - Legjobbak névsora"), '2'},
    {335, Cp("ESC - Vége"), kKeyEsc},
};
// With practice offered: its button in the look of the others, and Esc one place down.
constexpr MenuButton kPracticeMenuButtons[] = {
    {215, Cp(" 1  - Start"), '1'},
    {275, Cp(" 2  - Legjobbak névsora"), '2'},
    {335, Cp(" 3  - Gyakorlás"), kKeyPractice},
    {395, Cp("ESC - Vége"), kKeyEsc},
};

}  // namespace

void DrawButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, TextView caption,
                std::uint8_t fillColour) {
  SetFillStyle(SolidFill, fillColour);
  Bar(x, y, static_cast<std::int16_t>(x + w), static_cast<std::int16_t>(y + h));
  // The outline takes the current drawing colour, so the caller sets that before the call;
  // fillColour affects only the bar.
  Rectangle(x, y, static_cast<std::int16_t>(x + w), static_cast<std::int16_t>(y + h));
  // With h = 30 the caption starts 30 / 2 - 7 = 8 pixels below the top edge.
  DrawFontText(static_cast<std::int16_t>(x + 15), static_cast<std::int16_t>(y + h / 2 - 7),
               caption);
}

void DrawTitleScreen(bool practice) {
  static constexpr Text kTitle = Cp("Kalvora 2");
  static constexpr Text kSubtitle = Cp("algebrai kifejezések");
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(TriplexFont, HorizDir, 7);
  // Each heading is drawn first as its shadow, 2 pixels up and to the right.
  SetColor(colour::kBrown);
  OutTextXY(320, 70, kTitle);
  SetColor(colour::kLightRed);
  OutTextXY(318, 72, kTitle);
  SetColor(colour::kBrown);
  DrawFontText(390, 130, kSubtitle);
  SetColor(colour::kLightRed);
  DrawFontText(388, 132, kSubtitle);
  SetColor(colour::kYellow);
  for (const MenuButton& b :
       practice ? std::span<const MenuButton>(kPracticeMenuButtons) : kMenuButtons) {
    DrawButton(kButtonX, b.y, kButtonWidth, kButtonHeight, b.caption, colour::kBrown);
    OfferPointerArea(kButtonX, b.y, kButtonX + kButtonWidth,
                     static_cast<std::int16_t>(b.y + kButtonHeight), &b.key, 1);
  }
}
