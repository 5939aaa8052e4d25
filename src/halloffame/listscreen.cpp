// The list of the ten best results.
#include "halloffame/listscreen.h"

#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace {

constexpr std::int16_t kHeadingY = 137;
// Right-aligned numbers end just before these columns, where their suffix begins.
constexpr int kPlaceEnd = 119;
constexpr int kNameColumnX = 149;
constexpr int kPercentEnd = 399;
constexpr int kSecondsEnd = 499;

std::int16_t RowY(int place) { return static_cast<std::int16_t>(150 + 25 * place); }

// A number right-aligned to end before x, followed by its suffix.
void DrawNumber(int x, std::int16_t y, std::int16_t value, const Text& suffix) {
  Text text = IntText(value);
  const int digits = text.length;
  text.Append(suffix);
  DrawShadowText(static_cast<std::int16_t>(x - 8 * digits), y, text);
}

}  // namespace

void ShowHallOfFame(HallOfFameObserver* observer) {
  // The stroked font has no accented letters: the accent on "nevsora" is drawn by hand.
  static constexpr Text kTitle = Cp("Legjobbak nevsora");
  RefreshHallOfFame();  // with the results saved meanwhile by other copies
  ClearDevice();
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetColor(colour::kBrown);
  OutTextXY(320, 55, kTitle);
  Line(376, 51, 379, 46);
  Line(375, 51, 378, 46);
  SetColor(colour::kLightRed);
  Line(374, 53, 377, 48);
  Line(373, 53, 376, 48);
  OutTextXY(318, 57, kTitle);

  SetFillStyle(SolidFill, colour::kDarkGreen);
  Bar(80, 110, 550, 440);
  SetColor(colour::kPaleYellow);
  Rectangle(80, 110, 550, 440);
  Rectangle(78, 108, 552, 442);

  SetColor(colour::kYellow);
  DrawFontText(180, kHeadingY, Cp("Név"));
  DrawFontText(343, kHeadingY, Cp("Eredményesség"));
  DrawFontText(491, kHeadingY, Cp("Idő"));

  for (int place = 1; place <= kPlaces; ++place) {
    const ScoreEntry& entry = hallOfFame.entries[place - 1];
    const std::int16_t y = RowY(place);
    SetColor(place % 2 == 0 ? colour::kRed : colour::kGreen);
    DrawNumber(kPlaceEnd, y, static_cast<std::int16_t>(place), Cp("."));
    DrawShadowText(kNameColumnX, y, entry.playerName);
    DrawNumber(kPercentEnd, y, entry.successPercent, Cp(" %"));
    DrawNumber(kSecondsEnd, y, entry.elapsedSeconds, Cp(" mp"));
  }
  if (observer) observer->ListShown(hallOfFame);
  OfferWholeScreen(kKeyEnter);  // any key closes the list, and so does a tap
  ReadKey();
}
