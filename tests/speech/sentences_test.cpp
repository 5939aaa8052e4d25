// What the game says on each screen and at each event, and whether it cuts off the
// sentence before it.
#include "speech/sentences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/card.h"
#include "halloffame/nameedit.h"
#include "halloffame/table.h"
#include "platform/keys.h"

namespace {

// A board whose every card shows "a²" except the few a test sets.
Board PlainBoard() {
  // Cells are indexed by column first, then row, so cells[3][2] is spoken as the third row and
  // fourth column. The special cells cover a bracket product, an expanded sum, a selected card and
  // a matched one.
  Board b;
  for (auto& column : b.cells)
    for (Card& c : column) c.text = Cp("a²");
  b.cells[0][0].text = Cp("(a-b).(a+b)");
  b.cells[3][2].text = Cp("- 6a + 15b");
  b.cells[1][0].text = Cp("(a-2b)²");
  b.cells[1][0].state = Selected;
  // The text stays "a²" under the Matched state, so a sentence that says "üres" here must have
  // gone by the state and not by an empty text.
  b.cells[2][3].state = Matched;
  return b;
}

// A figure followed by a full stop is read as an ordinal ("8." as "nyolcadik").
::testing::AssertionResult NoFigureEndsASentence(const std::string& s) {
  // Written as i + 1 < size so that an empty string skips the loop; size() - 1 would wrap around
  // to a huge value. A figure before a blank, comma or colon is accepted, as in "8, rossz
  // válaszok".
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] >= '0' && s[i] <= '9' && s[i + 1] == '.')
      return ::testing::AssertionFailure() << "\"" << s << "\" ends a sentence on a figure";
  return ::testing::AssertionSuccess();
}

// The name's own figure is followed by a comma, and the keys are given as words, "Egyes" and
// "Kettes", so no figure here stands before a full stop.
TEST(Sentences, TitleNamesTheGameAndItsThreeKeys) {
  const Utterance u = TitleSentence();
  EXPECT_EQ(u.text,
            "Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Esc: Vége.");
  EXPECT_TRUE(u.interrupt);
  EXPECT_FALSE(u.assertive);
}

// Ends with the same words that the cursor's sentence gives for cell {0, 0}, so the pupil knows
// the starting place without pressing a key.
TEST(Sentences, ANewBoardGivesItsSizeTheTaskAndTheFirstCard) {
  const Utterance u = BoardDealtSentence(PlainBoard());
  EXPECT_EQ(u.text,
            "Új feladat, négy sor és négy oszlop. Keresd meg azokat a párokat, amelyek egyenlők "
            "egymással. Első sor, első oszlop: zárójelben a mínusz b, szorozva zárójelben a plusz "
            "b.");
  EXPECT_TRUE(u.interrupt);
}

// A Cell is {column, row} while the speech gives the row first: {3, 2} is "Harmadik sor, negyedik
// oszlop". A selected card is read in full with "kiválasztva" added; a matched one is just "üres".
TEST(Sentences, TheCursorsCellIsRowColumnAndCard) {
  const Board b = PlainBoard();
  const struct {
    Cell at;
    const char* text;
  } cases[] = {
      {{0, 0}, "Első sor, első oszlop: zárójelben a mínusz b, szorozva zárójelben a plusz b."},
      {{3, 2}, "Harmadik sor, negyedik oszlop: mínusz hat a plusz tizenöt b."},
      {{1, 0}, "Első sor, második oszlop: a mínusz két b, az egész négyzeten, kiválasztva."},
      {{2, 3}, "Negyedik sor, harmadik oszlop: üres."},
      {{0, 1}, "Második sor, első oszlop: a négyzet."},
  };
  for (const auto& c : cases) {
    const Utterance u = CursorSentence(b, c.at);
    EXPECT_EQ(u.text, c.text);
    EXPECT_TRUE(u.interrupt);
  }
}

// from is the cell before the key press, and the sentence names the cell the arrow leads to: {0,
// 0} with right gives the second column. There is no wrapping at the edges, and matched cells are
// not skipped, as {2, 2} with down shows. afterOutcome leaves the words alone and only clears
// interrupt.
TEST(Sentences, ArrowsSayTheNewCellOrTheEdgeAndNothingForOtherKeys) {
  const Board b = PlainBoard();
  const struct {
    Cell from;
    std::uint8_t scan;
    bool afterOutcome;
    const char* text;  // nullptr: nothing is said
    bool interrupt;
  } cases[] = {
      {{0, 0},
       kScanRight,
       false,
       "Első sor, második oszlop: a mínusz két b, az egész négyzeten, "
       "kiválasztva.",
       true},
      {{3, 1},
       kScanDown,
       false,
       "Harmadik sor, negyedik oszlop: mínusz hat a plusz tizenöt b.",
       true},
      {{2, 2}, kScanDown, false, "Negyedik sor, harmadik oszlop: üres.", true},
      {{0, 0}, kScanUp, false, "A tábla teteje.", true},
      {{2, 0}, kScanUp, false, "A tábla teteje.", true},
      {{1, 3}, kScanDown, false, "A tábla alja.", true},
      {{0, 2}, kScanLeft, false, "A tábla bal széle.", true},
      {{3, 3}, kScanRight, false, "A tábla jobb széle.", true},
      // Right after a pair's or a wrong pick's sentence the next cell waits for it.
      {{3, 1},
       kScanDown,
       true,
       "Harmadik sor, negyedik oszlop: mínusz hat a plusz tizenöt b.",
       false},
      {{3, 3}, kScanRight, true, "A tábla jobb széle.", false},
      {{1, 1}, kScanF1, false, nullptr, true},
      {{1, 1}, 71, false, nullptr, true},  // Home
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.column) + "," + std::to_string(c.from.row) + " scan " +
                 std::to_string(c.scan));
    const std::optional<Utterance> u = ArrowSentence(b, c.from, c.scan, c.afterOutcome);
    if (!c.text) {
      EXPECT_FALSE(u.has_value());
      // Rows without a text end here, so their interrupt value is never compared.
      continue;
    }
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->text, c.text);
    EXPECT_EQ(u->interrupt, c.interrupt);
    EXPECT_FALSE(u->assertive);
  }
}

// pairsBefore counts the pairs found before this pick, so a match leaves 8 - pairsBefore - 1: with
// 0 found it says 7, with 6 it says 1, and with 7 the closing sentence replaces the count. In
// these cases only a match or a mismatch is assertive; selecting, releasing and picking an empty
// cell are not.
TEST(Sentences, PicksSaySelectedReleasedPairOrNoPair) {
  const struct {
    PickAction action;
    int pairsBefore;
    const char* text;
    bool assertive;
  } cases[] = {
      {PickAction::Select, 0, "Kiválasztva.", false},
      {PickAction::Release, 3, "Kiválasztás visszavonva.", false},
      {PickAction::Match, 0, "Pár! Még 7 pár van hátra.", true},
      {PickAction::Match, 6, "Pár! Még 1 pár van hátra.", true},
      {PickAction::Match, 7, "Pár! Megvan mind a nyolc pár.", true},
      {PickAction::Mismatch, 2, "Nem pár.", true},
      {PickAction::Nothing, 4, "Üres.", false},
  };
  for (const auto& c : cases) {
    const std::optional<Utterance> u = PickSentence({c.action, {0, 0}}, c.pairsBefore);
    // Has to be fatal, because the lines after it dereference the optional.
    ASSERT_TRUE(u.has_value()) << c.text;
    EXPECT_EQ(u->text, c.text);
    EXPECT_TRUE(u->interrupt) << c.text;  // the outcome supersedes "Kiválasztva."
    EXPECT_EQ(u->assertive, c.assertive) << c.text;
  }
}

// The figures are good answers, wrong answers, percentage and seconds, in that order, and they are
// spoken as passed in. One good answer out of eight is 12.5 percent, and the caller already
// supplies the rounded 13. With no answers yet the percentage is given as 0.
TEST(Sentences, ThePanelGivesTheFourFiguresAsShown) {
  EXPECT_EQ(PanelSentence({0, 0, 0, 7}).text,
            "Jó válaszok száma: 0, rossz válaszok száma: 0, eredményesség: 0 százalék, idő: 7 "
            "másodperc.");
  const PanelFigures figures{1, 7, 13, 132};
  EXPECT_EQ(PanelSentence(figures).text,
            "Jó válaszok száma: 1, rossz válaszok száma: 7, eredményesség: 13 százalék, idő: 132 "
            "másodperc.");
  EXPECT_TRUE(PanelSentence(figures).interrupt);
}

// A place from 1 to 10 asks for the name, and 0 means that the result stays off the list. The
// place is spelled as a word whose article has to agree with it: "az első" and "az ötödik" before
// a vowel, "a harmadik" and "a tizedik" before a consonant.
TEST(Sentences, TheResultSaysTheFiguresAndThePlaceOrThatItStaysOut) {
  const PanelFigures stats{8, 1, 89, 45};
  // Spoken before either ending, so these words are the same whether or not the pupil gets on the
  // list.
  const std::string figures =
      "Gratulálok! Sikerült megoldanod ezt a feladatot. Jó válaszok száma: 8, rossz válaszok "
      "száma: 1, eredményesség: 89 százalék, idő: 45 másodperc.";
  const struct {
    int place;
    const char* rest;
  } cases[] = {
      {1,
       " Az eredményességed és az időd alapján bekerültél a legjobb tanulók névsorába, az első "
       "helyre. Írd be a neved, majd nyomd meg az Entert."},
      {3,
       " Az eredményességed és az időd alapján bekerültél a legjobb tanulók névsorába, a "
       "harmadik helyre. Írd be a neved, majd nyomd meg az Entert."},
      {5,
       " Az eredményességed és az időd alapján bekerültél a legjobb tanulók névsorába, az "
       "ötödik helyre. Írd be a neved, majd nyomd meg az Entert."},
      {10,
       " Az eredményességed és az időd alapján bekerültél a legjobb tanulók névsorába, a "
       "tizedik helyre. Írd be a neved, majd nyomd meg az Entert."},
      {0,
       " Sajnos a tíz legjobb tanuló névsorába nem kerültél be. Próbáld meg újra megoldani a "
       "feladatot jobb eredményességgel és kevesebb idő alatt. Ha elolvastad, nyomj meg egy "
       "billentyűt."},
  };
  for (const auto& c : cases) {
    const Utterance u = ResultSentence(stats, c.place);
    EXPECT_EQ(u.text, figures + c.rest);
    EXPECT_FALSE(u.interrupt) << "waits for the last pair's sentence";
    // Would catch a place written as a figure with a full stop, which the exact texts above would
    // also have to be changed to allow.
    EXPECT_TRUE(NoFigureEndsASentence(u.text));
  }
}

// Builds a name from UTF-8 for the tests by converting it to the game's character codes first. An
// empty string leaves the name empty, which the tests use for the nameless cases.
PlayerName Name(const char* utf8) {
  PlayerName n;
  n.Append(CpRuntime(utf8));
  return n;
}

// Runs each key through NextName and puts the result into words, so the edit and its echo are
// tested together. Key codes are those of the game's character set: 0x93 is ő and 0x96 is ű.
// Capitals are announced with "nagy", since a voice alone would not tell P from p.
TEST(Sentences, NameEntryEchoesEachKeyAndSaysTheName) {
  const struct {
    const char* before;
    std::uint8_t key;
    const char* text;  // nullptr: nothing is said
  } cases[] = {
      {"", 'k', "k"},
      {"Kö", 0x93, "ő"},  // ő
      {"Kö", 0x96, "ű"},  // ű
      {"", 'P', "nagy P"},
      {"", 0xB8, "nagy Ő"},
      {"", 0x8D, "nagy Í"},
      {"", 0x82, "é"},
      {"Kiss", ' ', "szóköz"},
      {"R2", '5', "öt"},
      {"Kis", '-', "kötőjel"},
      {"Pé", kKeyBackspace, "é törölve."},
      {"Kő", kKeyBackspace, "ő törölve."},
      {"", kKeyBackspace, "A név üres."},
      {"abcdefghijklmnopqrst", 'x', "A név betelt."},
      {"Kővári Űr", kKeyEnter, "A neved: Kővári Űr."},
      {"", kKeyEnter, "Név nélkül."},
      {"Pé", kKeyEsc, nullptr},
      {"Pé", '\t', nullptr},
      {"Pé", kKeyExtended, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + key " + std::to_string(c.key));
    // The sentence is made from the result of the edit, which still has to know the removed
    // character: Backspace on "Pé" says "é törölve." although é is no longer in the name. A name
    // of 20 letters takes no more, so the x after "abcdefghijklmnopqrst" is answered with "A név
    // betelt."
    const std::optional<Utterance> u = NameKeySentence(NextName(Name(c.before), c.key));
    if (!c.text) {
      EXPECT_FALSE(u.has_value());
      continue;
    }
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->text, c.text);
    EXPECT_TRUE(u->interrupt);
  }
}

// The heading is sentence 0, so the sentence at index n is place n and comes from entries[n - 1].
TEST(Sentences, TheListReadsTenRowsInOrder) {
  HallOfFame table = DefaultHallOfFame();
  std::vector<Utterance> list = HallOfFameSentences(table, false);
  // Fatal because the checks below index up to list[10], which a shorter list would not have.
  ASSERT_EQ(list.size(), 11u);
  EXPECT_EQ(list[0].text, "Legjobbak névsora.");
  EXPECT_TRUE(list[0].interrupt);
  // Only the heading may cut off earlier speech. If a row interrupted too, it would silence the
  // one before it and the pupil would hear little more than the last.
  for (int place = 1; place <= 10; ++place) EXPECT_FALSE(list[place].interrupt);
  EXPECT_EQ(list[1].text, "Első hely: ismeretlen, 0 százalék, 999 másodperc.");
  EXPECT_EQ(list[10].text, "Tizedik hely: ismeretlen, 0 százalék, 999 másodperc.");

  table.entries[0] = {Name("Kővári Űr"), 100, 31};
  // An entry with an empty name is read as "név nélkül", unlike an untouched default row, which
  // says "ismeretlen".
  table.entries[1] = {Name(""), 89, 45};
  table.entries[4] = {Name("Éva"), -3, 12};  // from a damaged file
  // With true the heading waits as well, so the whole list queues up behind what is being said.
  list = HallOfFameSentences(table, true);
  EXPECT_FALSE(list[0].interrupt) << "waits for the name just entered";
  EXPECT_EQ(list[1].text, "Első hely: Kővári Űr, 100 százalék, 31 másodperc.");
  EXPECT_EQ(list[2].text, "Második hely: név nélkül, 89 százalék, 45 másodperc.");
  EXPECT_EQ(list[3].text, "Harmadik hely: ismeretlen, 0 százalék, 999 másodperc.");
  // A negative percentage is spoken as stored, neither clamped nor left out.
  EXPECT_EQ(list[5].text, "Ötödik hely: Éva, -3 százalék, 12 másodperc.");
  for (const Utterance& u : list) EXPECT_TRUE(NoFigureEndsASentence(u.text));
}

// Changes only whether the sentence cuts in. The wording stays the same, so one sentence can serve
// both uses.
TEST(Sentences, QueuedKeepsTheTextAndWaits) {
  const Utterance u = Queued(TitleSentence());
  EXPECT_EQ(u.text, TitleSentence().text);
  EXPECT_FALSE(u.interrupt);
}

}  // namespace

// ---- Practice ---------------------------------------------------------------------

TEST(PracticeSentences, TheTitleNamesThePracticeKeyOnlyWhereItIsOffered) {
  // Fixes the default argument: a call without it must not offer practice. With true, the extra
  // key is announced between "Kettes" and "Esc".
  EXPECT_EQ(TitleSentence(false).text, TitleSentence().text);
  EXPECT_EQ(TitleSentence(true).text,
            "Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Hármas: "
            "Gyakorlás. Esc: Vége.");
}

// Practice sentences give the number of times help was used in place of the time. The dealt
// sentence also names F3 for help, and the result asks for a key press without mentioning a place
// or a name.
TEST(PracticeSentences, ABoardWithoutTheClockItsPanelAndItsResult) {
  const Utterance dealt = PracticeDealtSentence(PlainBoard());
  EXPECT_EQ(dealt.text,
            "Új gyakorló feladat, négy sor és négy oszlop, időmérés nélkül. Keresd meg azokat a "
            "párokat, amelyek egyenlők egymással. F3: súgó. Első sor, első oszlop: zárójelben a "
            "mínusz b, szorozva zárójelben a plusz b.");
  EXPECT_TRUE(dealt.interrupt);
  // The fifth figure is the help count. The 42 seconds are set on purpose here: they must not turn
  // up in the practice text, which says "súgó: 2 alkalommal" instead.
  const PanelFigures f{3, 1, 75, 42, 2};
  EXPECT_EQ(PanelSentence(f, true).text,
            "Jó válaszok száma: 3, rossz válaszok száma: 1, eredményesség: 75 százalék, súgó: 2 "
            "alkalommal.");
  // Without the second argument the panel speaks the timed form, so callers outside practice need
  // not pass it.
  EXPECT_EQ(PanelSentence(f).text, PanelSentence(f, false).text);
  // The 60 seconds are passed in but not spoken, and a help count of 0 is still said and not
  // dropped.
  const Utterance result = PracticeResultSentence({8, 1, 89, 60, 0});
  EXPECT_EQ(result.text,
            "Gratulálok! Sikerült megoldanod ezt a feladatot. Jó válaszok száma: 8, rossz "
            "válaszok száma: 1, eredményesség: 89 százalék, súgó: 0 alkalommal. Ha elolvastad, "
            "nyomj meg egy billentyűt.");
  EXPECT_FALSE(result.interrupt);  // after the last pair's sentence
  for (const Utterance& u : {dealt, result, PanelSentence(f, true)})
    EXPECT_TRUE(NoFigureEndsASentence(u.text)) << u.text;
}
