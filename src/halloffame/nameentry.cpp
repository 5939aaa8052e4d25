// The name entry on the result panel: the editing rule and its drawing.
#include "halloffame/nameentry.h"

#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "gfx/text/codepage.h"
#include "halloffame/namepanel.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// The erasing bars reach one pixel column past the cells they clear and one row below.
constexpr std::int16_t kNameBottom = kNameFieldY + 16;

std::int16_t CellX(int n) { return static_cast<std::int16_t>(kNameFieldX + 8 * n); }

}  // namespace

std::uint8_t ReadName(PlayerName& name, bool escLeaves, HallOfFameObserver* observer) {
  static constexpr Text kPrompt = Cp("?");
  if (name.length > 0) {
    SetColor(colour::kYellow);
    DrawFontText(kNameFieldX, kNameFieldY, name);
  }
  for (;;) {
    const int n = name.length;
    SetColor(colour::kRed);
    DrawFontText(CellX(n), kNameFieldY, kPrompt);
    const std::uint8_t key = ReadKey();
    // A closed window keeps what was typed; the shutdown saves it.
    if (QuitRequested() || (escLeaves && key == kKeyEsc)) return key;
    const NameStep step = NextName(name, key);
    if (observer) observer->NameKey(step);
    switch (step.edit) {
      case NameEdit::DropExtended:
        ReadKey();  // an extended key is dropped whole
        break;
      case NameEdit::Append: {
        Bar(CellX(n), kNameFieldY, static_cast<std::int16_t>(CellX(n) + 8), kNameBottom);
        CountedString<1> c;
        c.Append(key);
        SetColor(colour::kYellow);
        DrawFontText(CellX(n), kNameFieldY, c);
        break;
      }
      case NameEdit::Erase:
        Bar(CellX(n - 1), kNameFieldY, static_cast<std::int16_t>(CellX(n) + 8), kNameBottom);
        break;
      case NameEdit::Nothing:
      case NameEdit::NoRoom:
      case NameEdit::NothingToErase:
      case NameEdit::Done:
        break;
    }
    name = step.name;
    if (step.edit == NameEdit::Done) return key;
  }
}

EnteredName EnterName(const PlayerName& over, const PlayerName* start,
                      HallOfFameObserver* observer) {
  EnteredName entered{over, 0};
  SetFillStyle(SolidFill, colour::kNavy);
  entered.name.length = 0;  // the bytes behind stay as they were
  if (start) entered.name.Append(*start);
  BeginTextEntry(codepage::ToUtf8(entered.name.chars, entered.name.length));
  entered.lastKey = ReadName(entered.name, false, observer);
  EndTextEntry();
  return entered;
}
