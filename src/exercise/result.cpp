// The end of an exercise: the cursor goes, and a solved board gets its result panel
// with three smileys and, for a good result, the name entry and the list.
#include "exercise/result.h"

#include "exercise/boardscreen.h"
#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/namepanel.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace {

constexpr std::int16_t kSmileyY = 120;
constexpr std::int16_t kSmileyX[] = {130, 320, 510};

constexpr PanelLine kCommonLines[] = {
    {180, colour::kWhite, Cp("Gratulálok !")},
    {215, colour::kWhite, Cp("Sikerült megoldanod ezt a feladatot !")},
};

// Followed by the lines that ask for the name.
constexpr PanelLine kQualifyingLines[] = {
    {245, colour::kGreen, Cp("Az eredményességed és az időd alapján be-")},
    {265, colour::kGreen, Cp("kerültél a legjobb tanulók névsorába.")},
};

constexpr PanelLine kPressAKey = {335, colour::kWhite,
                                  Cp("Ha elolvastad, nyomj meg egy billentyűt.")};

constexpr PanelLine kOtherLines[] = {
    {245, colour::kRed, Cp("Sajnos a 10 legjobb tanuló névsorába nem")},
    {265, colour::kRed, Cp("kerültél be. Próbáld meg újra megoldani")},
    {285, colour::kRed, Cp("a feladatot jobb eredményességgel és ke-")},
    {305, colour::kRed, Cp("vesebb idő alatt.")},
    kPressAKey,
};

// A figure of the practice result with its panel label, the number ending in column 25
// as on the left of the panel: "Jó válaszok száma:      8", "Eredményesség:         89 %".
PanelLine FigureLine(std::int16_t y, std::uint8_t c, const Text& label, std::int16_t value,
                     const Text& unit) {
  constexpr int kNumberEnd = 25;
  const Text number = IntText(value);
  PanelLine line{y, c, label};
  while (line.text.length + number.length < kNumberEnd) line.text.Append(' ');
  line.text.Append(number);
  line.text.Append(unit);
  return line;
}

void DrawResultPanel() {
  DrawPanelBox();
  for (std::int16_t x : kSmileyX) DrawSmiley(x, kSmileyY);
  DrawPanelLines(kCommonLines);
}

}  // namespace

void DrawSmiley(std::int16_t x, std::int16_t y) {
  const auto at = [](int v) { return static_cast<std::int16_t>(v); };
  SetColor(colour::kYellow);
  SetFillStyle(SolidFill, colour::kDarkRed);
  FillEllipse(x, y, 51, 51);
  SetFillStyle(SolidFill, colour::kYellow);
  Circle(x, y, 48);
  Circle(x, y, 49);
  Arc(x, at(y - 3), 210, 330, 35);
  Arc(x, at(y - 3), 210, 330, 36);
  FillEllipse(at(x - 14), at(y - 10), 11, 18);
  FillEllipse(at(x + 14), at(y - 10), 11, 18);
  FillEllipse(x, at(y + 14), 7, 4);
  SetFillStyle(SolidFill, colour::kRust);
  FillEllipse(at(x - 14), at(y - 5), 8, 12);
  FillEllipse(at(x + 14), at(y - 5), 8, 12);
}

void ShowExerciseResult(const PlayState& play, const ExerciseResult& result,
                        const PlayerName* startName, ExerciseObserver* observer) {
  HideCursor(play.cursorColumn, play.cursorRow);
  WithdrawPointerAreas();  // the cards are no longer in play
  if (result.solved) {
    // Ranked against what the classmates who finished meanwhile have saved.
    RefreshHallOfFame();
    const Result ranked{result.figures.percent, result.figures.seconds};
    DrawResultPanel();
    const bool qualifies = QualifiesForHallOfFame(hallOfFame, ranked);
    if (observer) {
      HallOfFame table = hallOfFame;  // only to learn the place
      observer->ResultShown(result, qualifies ? InsertInto(table, ranked) : 0);
    }
    if (qualifies) {
      DrawPanelLines(kQualifyingLines);
      DrawPanelLines(kNameLines);
      ScoreEntry entry = NewEntry(hallOfFame, ranked);
      entry.playerName = EnterName(entry.playerName, startName, observer).name;
      RecordResult(entry);
      ShowHallOfFame(observer);
    } else {
      DrawPanelLines(kOtherLines);
      OfferWholeScreen(kKeyEnter);  // "press a key": a tap anywhere will do
      ReadKey();
    }
  }
  // Keys typed while the panel waited never reach the main menu, and the Esc that may
  // have ended the exercise must not end the program.
  FlushKeyboard();
}

void ShowPracticeResult(const PlayState& play, const ExerciseResult& result,
                        ExerciseObserver* observer) {
  HideCursor(play.cursorColumn, play.cursorRow);
  WithdrawPointerAreas();
  if (result.solved) {
    const PanelFigures& f = result.figures;
    const PanelLine lines[] = {
        FigureLine(245, colour::kGreen, Cp("Jó válaszok száma:"), f.good, {}),
        FigureLine(265, colour::kRed, Cp("Rossz válaszok száma:"), f.wrong, {}),
        FigureLine(285, colour::kOrange, Cp("Eredményesség:"), f.percent, Cp(" %")),
        FigureLine(305, colour::kOrange, Cp("Súgók száma:"), f.hints, {}),
        kPressAKey,
    };
    DrawResultPanel();
    DrawPanelLines(lines);
    if (observer) observer->ResultShown(result, 0);
    OfferWholeScreen(kKeyEnter);
    ReadKey();
  }
  FlushKeyboard();
}
