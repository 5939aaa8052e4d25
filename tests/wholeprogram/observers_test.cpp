// Several watchers of the play at once through the whole program: the entry's own
// observer beside the class log and speech. Each is given the same result of every
// board that ends, and the log's rows are those results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/exercise_support.h"
#include "exercise/observer.h"
#include "shell/classlogfiles.h"
#include "shell/shell.h"
#include "support/harness.h"
#include "support/loggedrows.h"
#include "support/play.h"

namespace {

// What an entry's watcher (the browser's report) keeps: every result, and the lists.
class Recorder final : public ExerciseObserver {
 public:
  void Ended(const ExerciseResult& result) override { results.push_back(result); }
  void ListShown(const HallOfFame& /*table*/) override { ++lists; }

  std::vector<ExerciseResult> results;
  int lists = 0;
};

bool Heard(const std::vector<SpokenRecord>& spoken, const std::string& text) {
  for (const SpokenRecord& s : spoken)
    if (s.text == text) return true;
  return false;
}

TEST(Observers, TheEntrysWatcherTheClassLogAndSpeechAreEachToldEveryBoard) {
  ScopedTempDir dir;
  CopyFontHere();
  std::string console;
  ASSERT_EQ(classlog::TurnClassLogOn(".", console), 0);
  SeededDraws draws(11);
  ScopedRandomSource boards(&draws);
  HeadlessDevice device;
  Card firstPicked, secondPicked;  // the wrong pick, as the first board had them
  device.Key('1', 300).Text("Ede", 200).Key(13, 200);  // "Ki játszik?"
  PlayWhenDealt(
      device,
      [&](const Pairs& pairs) {
        firstPicked = board.cells[pairs[0].first.column][pairs[0].first.row];
        secondPicked = board.cells[pairs[1].first.column][pairs[1].first.row];
        return WrongPickThenEveryPair(pairs);
      },
      200,
      [](HeadlessDevice& d) {
        d.Key(13, 1500)      // the name entry, filled in with "Ede"
            .Key(' ', 1500)  // closes the list
            .Key('1', 500)   // the next board, for the same player
            .Key(13, 500)    // "Ki játszik?"
            .Key(27, 1500)   // gives the board up
            .Key('2', 500)   // the list from the title
            .Key(' ', 500)   // closes it
            .Key(27, 1000);  // leaves the program
      });
  Recorder recorder;
  ProgramOptions options;
  options.classLog = true;
  options.speech = true;
  options.observer = &recorder;
  EXPECT_EQ(RunWholeProgram(device, options), 0);
  EXPECT_TRUE(device.ScriptDone());

  ASSERT_EQ(recorder.results.size(), 2u);
  const ExerciseResult& solved = recorder.results[0];
  EXPECT_TRUE(solved.solved);
  EXPECT_EQ(solved.figures.good, 8);
  EXPECT_EQ(solved.figures.wrong, 1);
  EXPECT_EQ(solved.figures.percent, 89);
  ASSERT_EQ(solved.wrongPicks.size(), 1u);
  const WrongPick& pick = solved.wrongPicks[0];
  EXPECT_EQ(pick.firstText.View(), firstPicked.text.View());
  EXPECT_EQ(pick.firstKind, firstPicked.kind);
  EXPECT_EQ(pick.secondText.View(), secondPicked.text.View());
  EXPECT_EQ(pick.secondKind, secondPicked.kind);
  const ExerciseResult& givenUp = recorder.results[1];
  EXPECT_FALSE(givenUp.solved);
  EXPECT_EQ(givenUp.figures.good + givenUp.figures.wrong + givenUp.figures.percent, 0);
  EXPECT_EQ(recorder.lists, 2) << "after the name, and from the title";

  // The log's rows are the same results.
  const std::vector<classlog::Row> rows = LoggedRows();
  ASSERT_EQ(rows.size(), 2u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const ExerciseResult& r = recorder.results[i];
    EXPECT_EQ(rows[i].name, "Ede");
    EXPECT_EQ(rows[i].solved, r.solved);
    EXPECT_EQ(rows[i].good, r.figures.good);
    EXPECT_EQ(rows[i].wrong, r.figures.wrong);
    EXPECT_EQ(rows[i].percent, r.figures.percent);
    EXPECT_EQ(rows[i].seconds, r.figures.seconds);
    ASSERT_EQ(rows[i].picks.size(), r.wrongPicks.size());
    for (std::size_t p = 0; p < r.wrongPicks.size(); ++p) {
      EXPECT_EQ(rows[i].picks[p].first, Utf8(r.wrongPicks[p].firstText));
      EXPECT_EQ(rows[i].picks[p].second, Utf8(r.wrongPicks[p].secondText));
      EXPECT_EQ(rows[i].picks[p].firstKind, r.wrongPicks[p].firstKind);
      EXPECT_EQ(rows[i].picks[p].secondKind, r.wrongPicks[p].secondKind);
    }
  }

  // And speech heard the same boards.
  EXPECT_TRUE(Heard(device.Spoken(), "Nem pár."));
  EXPECT_TRUE(Heard(device.Spoken(), "Pár! Megvan mind a nyolc pár."));
  EXPECT_TRUE(Heard(device.Spoken(), "A neved: Ede."));
}

}  // namespace
