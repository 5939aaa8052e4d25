// The ranking of a new result and the name entry on the result panel.
#include "gfx/bitmapfont.h"
#include "gfx/keys.h"
#include "gfx/platform.h"
#include "halloffame/table.h"
#include "shell/shell.h"

namespace {

constexpr std::uint8_t kFirstPrintable = 32;

// Character cell k of the name starts at (288 + 8k, 295); the erasing bars reach one
// pixel column past the cells they clear.
constexpr std::int16_t kNameX = 288;
constexpr std::int16_t kNameY = 295;
constexpr std::int16_t kNameBottom = 311;
constexpr std::uint8_t kPanelColour = 9;
constexpr std::uint8_t kPromptColour = 4;
constexpr std::uint8_t kNameColour = 14;

std::int16_t CellX(int n) { return static_cast<std::int16_t>(kNameX + 8 * n); }

Result ResultOf(const ScoreEntry& entry) { return {entry.successPercent, entry.elapsedSeconds}; }

}  // namespace

bool IsBetterResult(Result a, Result b) {
  return a.percent > b.percent || (a.percent == b.percent && a.seconds < b.seconds);
}

bool QualifiesForHallOfFame(Result r) {
  return IsBetterResult(r, ResultOf(hallOfFame.entries[kPlaces - 1]));
}

// Walks up from the bottom, moving each worse entry down one place; an equal result
// stays below the one it equals, and the old tenth falls off.
std::int16_t InsertResult(std::int16_t percent, std::int16_t seconds) {
  const Result result{percent, seconds};
  int i = kPlaces;
  while (i >= 1 && IsBetterResult(result, ResultOf(hallOfFame.entries[i - 1]))) {
    if (i >= 2) hallOfFame.entries[i - 1] = hallOfFame.entries[i - 2];
    --i;
  }
  ScoreEntry& entry = hallOfFame.entries[i];
  entry.successPercent = percent;
  entry.elapsedSeconds = seconds;
  return static_cast<std::int16_t>(i + 1);
}

void EnterName(std::int16_t place) {
  static constexpr Text kPrompt = Cp("?");
  auto& name = hallOfFame.entries[place - 1].playerName;
  SetFillStyle(SolidFill, kPanelColour);
  name.length = 0;  // the bytes behind stay as they were
  for (;;) {
    const int n = name.length;
    SetColor(kPromptColour);
    DrawFontText(CellX(n), kNameY, kPrompt);
    lastKey = ReadKey();
    // A closed window keeps what was typed; the shutdown saves it.
    if (QuitRequested()) return;
    if (lastKey == kKeyExtended) {
      ReadKey();  // an extended key is dropped whole
    } else if (lastKey >= kFirstPrintable) {
      if (n < kMaxNameLength) {
        Bar(CellX(n), kNameY, static_cast<std::int16_t>(CellX(n) + 8), kNameBottom);
        CountedString<1> c;
        c.Append(lastKey);
        SetColor(kNameColour);
        DrawFontText(CellX(n), kNameY, c);
        name.Append(lastKey);
      }
    } else if (lastKey == kKeyBackspace) {
      if (n > 0) {
        Bar(CellX(n - 1), kNameY, static_cast<std::int16_t>(CellX(n) + 8), kNameBottom);
        --name.length;
      }
    }
    if (lastKey == kKeyEnter) return;
  }
}
