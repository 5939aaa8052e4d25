// The game's screens and events as Hungarian sentences.
#include "speech/sentences.h"

#include "gfx/text/codepage.h"
#include "platform/keys.h"
#include "speech/reading.h"

namespace {

// The pairs on the board of four rows and four columns, two cards to a pair.
constexpr int kPairs = 8;

// Figures stay digits, which every engine reads as plain numbers, and are always
// followed by a word: "8." at the end of a sentence would be read as "nyolcadik".
std::string Figures(const PanelFigures& f) {
  return "Jó válaszok száma: " + std::to_string(f.good) +
         ", rossz válaszok száma: " + std::to_string(f.wrong) +
         ", eredményesség: " + std::to_string(f.percent) +
         " százalék, idő: " + std::to_string(f.seconds) + " másodperc.";
}

// A practice board's panel: the hints where the time would be.
std::string PracticeFigures(const PanelFigures& f) {
  return "Jó válaszok száma: " + std::to_string(f.good) +
         ", rossz válaszok száma: " + std::to_string(f.wrong) +
         ", eredményesség: " + std::to_string(f.percent) +
         " százalék, súgó: " + std::to_string(f.hints) + " alkalommal.";
}

// The first letter as a capital, the Hungarian accented ones included ("Ötödik").
std::string Capitalised(std::string s) {
  // Works on UTF-8 bytes, so an accented first letter is a pair of bytes of which only the second
  // changes. A text starting with anything else comes back as it was.
  if (s.empty()) return s;
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 >= 'a' && b0 <= 'z') {
    s[0] = static_cast<char>(b0 - 'a' + 'A');
  } else if (s.size() > 1) {
    const auto b1 = static_cast<unsigned char>(s[1]);
    if (b0 == 0xC3 && b1 >= 0xA0 && b1 <= 0xBE && b1 != 0xB7) {  // à..þ but ÷
      // In this block the capitals lie 0x20 below the small letters: "ö" is C3 B6 and becomes C3
      // 96, "Ö".
      s[1] = static_cast<char>(b1 - 0x20);
    } else if (b0 == 0xC5 && (b1 == 0x91 || b1 == 0xB1)) {  // ő, ű
      // Here each small letter follows its capital directly: C5 91 becomes C5 90, "Ő".
      s[1] = static_cast<char>(b1 - 1);
    }
  }
  return s;
}

// "a" before a consonant, "az" before a vowel: "az első helyre", "a harmadik helyre".
std::string WithArticle(const std::string& word) {
  static const char* const kVowels[] = {"a", "á", "e", "é", "i", "í", "o",
                                        "ó", "ö", "ő", "u", "ú", "ü", "ű"};
  // Compares whole UTF-8 prefixes, so accented vowels of two bytes match as well. The word must
  // start in lower case; a capital vowel would get "a".
  for (const char* v : kVowels)
    if (word.rfind(v, 0) == 0) return "az " + word;
  return "a " + word;
}

// Cells count from zero and the spoken ordinals from one. The row is said first, although the
// board is indexed column first.
std::string Position(Cell at) {
  return OrdinalWords(at.row + 1) + " sor, " + OrdinalWords(at.column + 1) + " oszlop";
}

std::string CardWords(const Card& card) {
  // A matched card's cell is cleared, so its text must not be read out.
  if (card.state == Matched) return "üres";
  std::string words = CardReading(card);
  if (card.state == Selected) words += ", kiválasztva";
  return words;
}

// Tests Unicode values: the plain capitals, the accented block without the multiplication sign
// 0xD7, and Ő and Ű, which lie outside that block.
bool IsUpperCase(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x150 ||
         c == 0x170;
}

}  // namespace

Utterance Queued(Utterance u) {
  u.interrupt = false;
  return u;
}

std::string Utf8Text(TextView text) { return codepage::ToUtf8(text.chars, text.length); }

Utterance TitleSentence(bool practice) {
  if (practice)
    return {
        "Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Hármas: "
        "Gyakorlás. Esc: Vége.",
        true, false};
  return {"Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Esc: Vége.",
          true, false};
}

Utterance BoardDealtSentence(const Board& board) {
  // The opening cell is read as a cursor move would read it: "Első sor, első oszlop: " and the
  // card. The cursor must therefore start at (0, 0).
  return {
      "Új feladat, négy sor és négy oszlop. Keresd meg azokat a párokat, amelyek egyenlők "
      "egymással. " +
          Capitalised(Position({0, 0})) + ": " + CardWords(board.cells[0][0]) + ".",
      true, false};
}

Utterance PracticeDealtSentence(const Board& board) {
  return {
      "Új gyakorló feladat, négy sor és négy oszlop, időmérés nélkül. Keresd meg azokat a "
      "párokat, amelyek egyenlők egymással. F3: súgó. " +
          Capitalised(Position({0, 0})) + ": " + CardWords(board.cells[0][0]) + ".",
      true, false};
}

Utterance CursorSentence(const Board& board, Cell at) {
  return {Capitalised(Position(at)) + ": " + CardWords(board.cells[at.column][at.row]) + ".", true,
          false};
}

std::optional<Utterance> ArrowSentence(const Board& board, Cell from, std::uint8_t scanCode,
                                       bool afterOutcome) {
  // Chosen for the direction in advance, but said only if the cursor turns out not to move.
  const char* edge = nullptr;
  switch (scanCode) {
    case kScanUp:
      edge = "A tábla teteje.";
      break;
    case kScanDown:
      edge = "A tábla alja.";
      break;
    case kScanLeft:
      edge = "A tábla bal széle.";
      break;
    case kScanRight:
      edge = "A tábla jobb széle.";
      break;
    default:
      return std::nullopt;
  }
  const Cell to = CursorAfterArrow(from, scanCode);
  // An unchanged cell is the sign of an edge, so the rule for movement stays in CursorAfterArrow
  // alone.
  Utterance u = to == from ? Utterance{edge, true, false} : CursorSentence(board, to);
  if (afterOutcome) u.interrupt = false;
  return u;
}

std::optional<Utterance> PickSentence(const Pick& pick, int pairsFoundBefore) {
  switch (pick.action) {
    case PickAction::Select:
      return Utterance{"Kiválasztva.", true, false};
    case PickAction::Release:
      return Utterance{"Kiválasztás visszavonva.", true, false};
    case PickAction::Match: {
      // The count excludes the pair just made, hence the extra one. With five found before, 8 - 5
      // - 1 leaves two to go; with seven it leaves none and the closing sentence is said.
      const int left = kPairs - pairsFoundBefore - 1;
      if (left <= 0) return Utterance{"Pár! Megvan mind a nyolc pár.", true, true};
      return Utterance{"Pár! Még " + std::to_string(left) + " pár van hátra.", true, true};
    }
    case PickAction::Mismatch:
      return Utterance{"Nem pár.", true, true};
    case PickAction::Nothing:
      return Utterance{"Üres.", true, false};  // a cleared cell: nothing to pick
  }
  return std::nullopt;
}

Utterance PanelSentence(const PanelFigures& figures, bool practice) {
  return {practice ? PracticeFigures(figures) : Figures(figures), true, false};
}

Utterance ResultSentence(const PanelFigures& figures, int place) {
  std::string text = "Gratulálok! Sikerült megoldanod ezt a feladatot. " + Figures(figures);
  // Places start at 1, and anything lower means the result did not enter the list. Place 3 gives
  // "a harmadik helyre", place 5 "az ötödik helyre".
  if (place >= 1) {
    text += " Az eredményességed és az időd alapján bekerültél a legjobb tanulók névsorába, " +
            WithArticle(OrdinalWords(place)) + " helyre. Írd be a neved, majd nyomd meg az Entert.";
  } else {
    text +=
        " Sajnos a tíz legjobb tanuló névsorába nem kerültél be. Próbáld meg újra megoldani a "
        "feladatot jobb eredményességgel és kevesebb idő alatt. Ha elolvastad, nyomj meg egy "
        "billentyűt.";
  }
  // Does not interrupt, since the last pair's sentence may still be in progress when the panel
  // appears.
  return {text, false, false};
}

Utterance PracticeResultSentence(const PanelFigures& figures) {
  return {"Gratulálok! Sikerült megoldanod ezt a feladatot. " + PracticeFigures(figures) +
              " Ha elolvastad, nyomj meg egy billentyűt.",
          false, false};
}

std::string CharacterName(std::uint8_t code) {
  struct Named {
    char c;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {' ', "szóköz"},        {'.', "pont"},         {',', "vessző"},        {'-', "kötőjel"},
      {'_', "aláhúzás"},      {'!', "felkiáltójel"}, {'?', "kérdőjel"},      {':', "kettőspont"},
      {';', "pontosvessző"},  {'\'', "aposztróf"},   {'"', "idézőjel"},      {'(', "nyitó zárójel"},
      {')', "záró zárójel"},  {'/', "perjel"},       {'+', "plusz"},         {'*', "csillag"},
      {'=', "egyenlőségjel"}, {'@', "kukac"},        {'#', "kettőskereszt"}, {'&', "és jel"},
      {'%', "százalék"},
  };
  // Punctuation is looked up first, because a speech engine may pass over a bare sign in silence
  // or take it as a pause.
  for (const Named& n : kNames)
    if (code == static_cast<std::uint8_t>(n.c)) return n.name;
  if (code >= '0' && code <= '9') return NumberWords(code - '0');
  // Codes below 0x80 equal their Unicode values; the others go through the code page's table, so
  // that the test for capitals sees Unicode.
  const char32_t c = code < 0x80 ? code : codepage::kUnicode[code];
  // "nagy" is put before the letter because upper and lower case sound the same when spoken.
  if (IsUpperCase(c)) return "nagy " + codepage::ToUtf8(code);
  return codepage::ToUtf8(code);
}

std::optional<Utterance> NameKeySentence(const NameStep& step) {
  switch (step.edit) {
    case NameEdit::Append:
      return Utterance{CharacterName(step.letter), true, false};
    // For an erasure, `letter` holds the character that was removed, so the listener hears what is
    // gone.
    case NameEdit::Erase:
      return Utterance{CharacterName(step.letter) + " törölve.", true, false};
    case NameEdit::Done:
      // An empty name is a valid answer and has its own sentence; the general one would break off
      // after "A neved: ".
      if (step.name.length == 0) return Utterance{"Név nélkül.", true, false};
      return Utterance{"A neved: " + Utf8Text(step.name) + ".", true, false};
    case NameEdit::NoRoom:
      return Utterance{"A név betelt.", true, false};
    case NameEdit::NothingToErase:
      return Utterance{"A név üres.", true, false};
    case NameEdit::Nothing:
    // These steps are silent: the empty result makes the caller say nothing and leaves the earlier
    // sentence playing.
    case NameEdit::DropExtended:
      return std::nullopt;
  }
  return std::nullopt;
}

Utterance WhoPlaysSentence(const PlayerName& start) {
  std::string text =
      "Ki játszik? Az eredményed a tanárod naplójába kerül ezen a néven. Írd be a neved, "
      "majd nyomd meg az Entert. Esc: vissza a címlapra.";
  // A name already in the field is read out, since Enter alone would accept it.
  if (start.length > 0) text += " Beírva: " + Utf8Text(start) + ".";
  return {text, true, false};
}

std::vector<Utterance> HallOfFameSentences(const HallOfFame& table, bool afterNameEntry) {
  std::vector<Utterance> list;
  // Only the title may cut off earlier speech, and not after a name entry. The rows below all
  // wait, otherwise each would silence the one before it.
  list.push_back({"Legjobbak névsora.", !afterNameEntry, false});
  for (int place = 1; place <= kPlaces; ++place) {
    // Places run from 1, the entries from 0.
    const ScoreEntry& e = table.entries[place - 1];
    // A row without a name still gets a spoken filler, so its place and figures do not run
    // together.
    const std::string name = e.playerName.length > 0 ? Utf8Text(e.playerName) : "név nélkül";
    list.push_back({Capitalised(OrdinalWords(place)) + " hely: " + name + ", " +
                        std::to_string(e.successPercent) + " százalék, " +
                        std::to_string(e.elapsedSeconds) + " másodperc.",
                    false, false});
  }
  return list;
}
