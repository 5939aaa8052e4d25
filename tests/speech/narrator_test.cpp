// The narrator as the game drives it: what each event says and whether it cuts off the
// sentence before it, over whole sequences of events.
#include "speech/narrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "halloffame/nameedit.h"
#include "platform/keys.h"
#include "speech/feedback.h"

namespace {

// A comparable copy of an utterance; the stream operator lets a failed comparison print the
// sentence with its flags in words.
struct Said {
  std::string text;
  bool interrupt, assertive;
  friend bool operator==(const Said&, const Said&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Said& s) {
    return os << "{\"" << s.text << "\", " << (s.interrupt ? "interrupt" : "queued")
              << (s.assertive ? ", assertive" : "") << "}";
  }
};

// Feeds events straight to a Narrator whose output callback appends to a list, so a test compares
// whole sequences of sentences without any speech engine. The narrator carries state from one
// event to the next, so the order of the calls in a test decides which sentences are queued and
// which interrupt.
class NarratorTest : public ::testing::Test {
 protected:
  NarratorTest()
      : narrator([this](const Utterance& u) {
          said.push_back({u.text, u.interrupt, u.assertive});
        }) {
    // Cells are indexed column first, while the sentences name the row first: cells[1][0] is read
    // as "Első sor, második oszlop". Only that card differs from the others.
    for (auto& column : board.cells)
      for (Card& c : column) c.text = Cp("a²");
    board.cells[1][0].text = Cp("(a+b)²");
  }

  // An extended key with the panel at its start, and Enter on the card at (0, 0).
  void Extended(Cell from, std::uint8_t scan, const PanelFigures& figures = {}) {
    // The cell passed is where the cursor stood before the key: Right from {0, 0} reads the card
    // at {1, 0}.
    narrator.ExtendedKey(board, from, scan, figures);
  }
  // The pair count is the one before this pick is counted: a match with 2 gives 8 - 2 - 1 = 5
  // pairs left.
  void Picked(const Pick& pick, int pairsFound) {
    narrator.Picked(board, {0, 0}, pick, pairsFound);
  }

  // Swapping leaves the list empty, so a later call returns just what was said since.
  std::vector<Said> Take() {
    std::vector<Said> s;
    s.swap(said);
    return s;
  }

  Board board;
  // Declared before the narrator, so the list exists before the callback that fills it is handed
  // over and outlives the narrator.
  std::vector<Said> said;
  Narrator narrator;
};

constexpr const char* kA2 = "Első sor, első oszlop: a négyzet.";
constexpr const char* kSquare = "Első sor, második oszlop: a plusz b, az egész négyzeten.";

TEST_F(NarratorTest, MovesCutOffTheCardBeforeExceptRightAfterAnOutcome) {
  narrator.BoardDealt(board);
  Extended({0, 0}, kScanRight);
  // A move off the top row says the edge instead of reading the same card again.
  Extended({1, 0}, kScanUp);
  Extended({1, 0}, 71);  // Home: nothing
  // A pick without a second card carries {-1, -1} as its partner.
  Picked({PickAction::Select, {-1, -1}}, 0);
  Extended({1, 0}, kScanLeft);
  Picked({PickAction::Mismatch, {1, 0}}, 0);
  Extended({0, 0}, kScanRight);  // waits for "Nem pár."
  Extended({1, 0}, kScanLeft);   // cuts off the card before
  Picked({PickAction::Select, {-1, -1}}, 0);
  Picked({PickAction::Match, {1, 0}}, 2);
  Picked({PickAction::Nothing, {-1, -1}}, 3);  // the cleared cell: waits too
  // Twelve events give eleven sentences, as Home is silent. The flags are interrupt, then
  // assertive; after each outcome exactly one sentence is queued, and the next one interrupts
  // again.
  const std::vector<Said> expected = {
      {"Új feladat, négy sor és négy oszlop. Keresd meg azokat a párokat, amelyek egyenlők "
       "egymással. " +
           std::string(kA2),
       true, false},
      {kSquare, true, false},
      {"A tábla teteje.", true, false},
      {"Kiválasztva.", true, false},
      {kA2, true, false},
      {"Nem pár.", true, true},
      {kSquare, false, false},
      {kA2, true, false},
      {"Kiválasztva.", true, false},
      {"Pár! Még 5 pár van hátra.", true, true},
      {"Üres.", false, false},
  };
  EXPECT_EQ(Take(), expected);
}

TEST_F(NarratorTest, F1SaysTheCursorsCellAndF2ThePanel) {
  Extended({1, 0}, kScanF1);
  // The figures are good answers, wrong answers, percentage and seconds, in the order the sentence
  // reads them.
  Extended({1, 0}, kScanF2, {3, 1, 75, 42});
  Picked({PickAction::Match, {2, 2}}, 3);
  // Waiting after an outcome holds for F1 as for a move: the same sentence interrupted at the
  // start of this test and is queued here.
  Extended({1, 0}, kScanF1);
  EXPECT_EQ(Take(), (std::vector<Said>{
                        {kSquare, true, false},
                        {"Jó válaszok száma: 3, rossz válaszok száma: 1, eredményesség: 75 "
                         "százalék, idő: 42 másodperc.",
                         true, false},
                        {"Pár! Még 4 pár van hátra.", true, true},
                        {kSquare, false, false},
                    }));
}

TEST_F(NarratorTest, F1AndF2OnTheTitleSayTheTitleAgainAndNothingElseDoes) {
  narrator.TitleShown();
  narrator.TitleKey(kScanF1);
  narrator.TitleKey(kScanUp);
  narrator.TitleKey(68);  // F10
  narrator.TitleKey(kScanF2);
  const Said title{TitleSentence().text, true, false};
  // One title for showing it and one each for F1 and F2; Up and F10 add nothing.
  EXPECT_EQ(Take(), (std::vector<Said>{title, title, title}));
}

TEST_F(NarratorTest, TheLastPairTheResultTheNameAndTheListFollowEachOther) {
  // Seven pairs were found before this one, so it is the eighth and the sentence changes from a
  // count to the closing one.
  Picked({PickAction::Match, {0, 0}}, 7);
  narrator.ResultShown({true, {8, 0, 100, 30}, {}}, 1);
  PlayerName name;
  // NextName works out the edit from the name before the key; the Append below then brings the
  // test's own name up to date, so that Enter confirms "ő" and not an empty name.
  narrator.NameKey(NextName(name, 0x93));  // ő
  name.Append(0x93);
  narrator.NameKey(NextName(name, kKeyEnter));
  HallOfFame table = DefaultHallOfFame();
  table.entries[0] = {name, 100, 30};
  // Coming right after a confirmed name, the list is queued behind "A neved: ő." instead of
  // cutting it off.
  narrator.ListShown(table);
  narrator.TitleShown();
  narrator.ListShown(table);  // from the menu: cuts off the title
  const std::vector<Said> got = Take();
  // Four sentences for the pair, the result, the letter and the name, then a list of a heading and
  // ten places, the title, and the list again. The first list thus fills 4 to 14, the title is 15
  // and the second list starts at 16.
  ASSERT_EQ(got.size(), 4u + 11u + 1u + 11u);
  EXPECT_EQ(got[0], (Said{"Pár! Megvan mind a nyolc pár.", true, true}));
  // rfind from position 0 compares just the beginning, so the rest of the sentence is left open
  // here.
  EXPECT_EQ(got[1].text.rfind("Gratulálok! Sikerült megoldanod ezt a feladatot. Jó válaszok "
                              "száma: 8, rossz válaszok száma: 0, eredményesség: 100 százalék, "
                              "idő: 30 másodperc. Az eredményességed",
                              0),
            0u)
      << got[1].text;
  EXPECT_FALSE(got[1].interrupt);
  EXPECT_EQ(got[2], (Said{"ő", true, false}));
  EXPECT_EQ(got[3], (Said{"A neved: ő.", true, false}));
  EXPECT_EQ(got[4], (Said{"Legjobbak névsora.", false, false}));
  EXPECT_EQ(got[5], (Said{"Első hely: ő, 100 százalék, 30 másodperc.", false, false}));
  EXPECT_EQ(got[14], (Said{"Tizedik hely: ismeretlen, 0 százalék, 999 másodperc.", false, false}));
  EXPECT_EQ(got[15].text.rfind("Kalvora 2", 0), 0u);
  EXPECT_TRUE(got[15].interrupt) << "a key that closes the list stops its reading";
  EXPECT_EQ(got[16], (Said{"Legjobbak névsora.", true, false}));
}

TEST_F(NarratorTest, ANameKeyThatChangesNothingSaysSoAndKeepsNoMemory) {
  PlayerName name;
  narrator.NameKey(NextName(name, kKeyBackspace));
  narrator.NameKey(NextName(name, kKeyEsc));
  narrator.NameKey(NextName(name, kKeyExtended));
  narrator.ListShown(DefaultHallOfFame());
  const std::vector<Said> got = Take();
  // One sentence for Backspace on the empty name and eleven for the list; Esc and the extended key
  // say nothing.
  ASSERT_EQ(got.size(), 12u);
  EXPECT_EQ(got[0], (Said{"A név üres.", true, false}));
  EXPECT_EQ(got[1], (Said{"Legjobbak névsora.", true, false})) << "no name was entered";
}

// A practice board: its own dealing, F2 with the hints, F3's hint, a wrong pick with
// its counterexample, its result; a timed board after it is timed again.
TEST_F(NarratorTest, APracticeBoardIsSaidAsOneAndTheNextTimedBoardAsTimed) {
  narrator.TitleShown(true);
  narrator.TitleKey(kScanF1, true);
  narrator.PracticeDealt(board);
  Extended({0, 0}, kScanF3);  // the key itself says nothing: the hint does
  narrator.HintShown(board, {0, 0}, 4);
  // The fifth figure is the number of hints, which the practice panel reads too.
  Extended({0, 0}, kScanF2, {1, 2, 33, 9, 1});
  // The same two cards mismatched on a timed board give "Nem pár." alone; on a practice board the
  // counterexample follows as a second sentence.
  Picked({PickAction::Mismatch, {1, 0}}, 0);
  ExerciseResult practice{true, {8, 2, 80, 50, 1}, {}};
  practice.practice = true;
  narrator.ResultShown(practice, 0);
  // Dealing a timed board ends the practice wording, so the next F2 is expected without the
  // practice flag.
  narrator.BoardDealt(board);
  Extended({0, 0}, kScanF2, {0, 0, 0, 3, 0});
  const std::vector<Said> got = Take();
  // Ten sentences from ten events: the F3 key gives none and the mismatch gives two.
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[0], (Said{TitleSentence(true).text, true, false}));
  EXPECT_EQ(got[1], got[0]);
  EXPECT_EQ(got[2], (Said{PracticeDealtSentence(board).text, true, false}));
  EXPECT_EQ(got[3], (Said{HintSentence(4).text, true, true}));
  EXPECT_EQ(got[4], (Said{PanelSentence({1, 2, 33, 9, 1}, true).text, true, false}));
  EXPECT_EQ(got[5], (Said{"Nem pár.", true, true}));
  // The counterexample after it, the partner's card first.
  const auto why = WrongPickFeedbackSentence(board.cells[1][0], board.cells[0][0]);
  ASSERT_TRUE(why);
  EXPECT_EQ(got[6], (Said{why->text, false, true}));
  // The result is queued, so the counterexample before it can be heard to its end.
  EXPECT_EQ(got[7], (Said{PracticeResultSentence({8, 2, 80, 50, 1}).text, false, false}));
  EXPECT_EQ(got[8].text.rfind("Új feladat", 0), 0u);
  EXPECT_EQ(got[9], (Said{PanelSentence({0, 0, 0, 3, 0}).text, true, false}));
}

}  // namespace
