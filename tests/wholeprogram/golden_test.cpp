// Every screen of the game as a player reaches it from the start of the program,
// against its golden frame in tests/golden/. Boards come from a fixed seed; the frame
// is the one on show when the script's last key has been handled and the program waits
// for the next. KALVORA_RECORD_GOLDEN=1 re-records them all.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "halloffame/halloffame_support.h"
#include "shell/practicefile.h"
#include "support/harness.h"
#include "support/play.h"

namespace {

// Place 1 has the longest name there is, place 3 an empty one, and places 1 to 4 both
// signs and every width of the numbers.
HallOfFame WithAccents() {
  HallOfFame table = DefaultHallOfFame();
  table.entries[0] = Entry("ABCDEFGHIJKLMNOPQRST", 100, 5);
  table.entries[1] = Entry("Ödön", 7, 999);
  table.entries[2] = Entry("", 50, -5);
  table.entries[3] = Entry("Béla", -12, 12345);
  table.entries[5] = Entry("Győző Űrhajós", 3, 1000);
  return table;
}

HallOfFame Masters() {
  HallOfFame table;
  for (ScoreEntry& e : table.entries) e = Entry("Mester", 100, 0);
  return table;
}

// A pair found, a wrong pick, a card selected, and the cursor moved on.
std::vector<std::uint8_t> InPlay(const Pairs& pairs) {
  std::vector<std::uint8_t> keys;
  Cell cursor{0, 0};
  AppendPicks(keys, cursor,
              {pairs[0].first, pairs[0].second, pairs[1].first, pairs[2].first, pairs[3].second});
  AppendMoves(keys, cursor, pairs[5].first);
  return keys;
}

// On a practice board: its first pair found (the feedback area then shows its steps).
std::vector<std::uint8_t> FirstPair(const Pairs& pairs) {
  std::vector<std::uint8_t> keys;
  Cell cursor{0, 0};
  AppendPicks(keys, cursor, {pairs[0].first, pairs[0].second});
  return keys;
}

// Then a wrong pick (the feedback area then shows its counterexample).
std::vector<std::uint8_t> PairThenWrongPick(const Pairs& pairs) {
  std::vector<std::uint8_t> keys = FirstPair(pairs);
  Cell cursor = pairs[0].second;
  AppendPicks(keys, cursor, {pairs[1].first, pairs[2].second});
  return keys;
}

// Then F3 on another card: its hint in the feedback area.
std::vector<std::uint8_t> HintAfterAWrongPick(const Pairs& pairs) {
  std::vector<std::uint8_t> keys = PairThenWrongPick(pairs);
  Cell cursor = pairs[2].second;
  AppendMoves(keys, cursor, pairs[3].first);
  keys.insert(keys.end(), {0, 61});  // F3
  return keys;
}

// A hint, a wrong pick, then every pair.
std::vector<std::uint8_t> HintWrongPickEveryPair(const Pairs& pairs) {
  std::vector<std::uint8_t> keys = {0, 61};
  Cell cursor{0, 0};
  AppendPicks(keys, cursor, {pairs[1].first, pairs[2].first});
  AppendEveryPair(keys, cursor, pairs);
  return keys;
}

struct Screen {
  const char* name;  // tests/golden/<name>.pgm
  unsigned seed;
  HallOfFame (*file)();  // kalvo2.dat at the start; nullptr: none
  std::function<void(HeadlessDevice&)> reach;
  bool practice = false;  // the play folder holds gyakorlas.txt
};

constexpr bool kPractice = true;

// Start on the title screen, then the plan's keys once the board is dealt.
std::function<void(HeadlessDevice&)> Exercise(PickPlan plan,
                                              std::function<void(HeadlessDevice&)> after = {}) {
  return [=](HeadlessDevice& d) {
    d.Key('1', 300);
    PlayWhenDealt(d, plan, 200, after);
  };
}

// "3" on the title, then the plan's keys once the practice board is dealt.
std::function<void(HeadlessDevice&)> Practice(PickPlan plan,
                                              std::function<void(HeadlessDevice&)> after = {}) {
  return [=](HeadlessDevice& d) {
    d.Key('3', 300);
    PlayPracticeWhenDealt(d, plan, 200, after);
  };
}

TEST(GoldenFrames, EveryScreenAsThePlayerReachesIt) {
  const Screen screens[] = {
      {"title", 1, nullptr, [](HeadlessDevice&) {}},
      {"board_start", 1, nullptr, [](HeadlessDevice& d) { d.Key('1', 300); }},
      {"board_in_play", 1, nullptr, Exercise(InPlay)},
      {"result_enters", 2, nullptr, Exercise(WrongPickThenEveryPair)},
      {"result_stays_out", 3, Masters, Exercise(EveryPair)},
      {"name_entry", 2, nullptr,
       Exercise(EveryPair, [](HeadlessDevice& h) { h.Text("Szőke Ödön", 500); })},
      {"hall_of_fame", 1, WithAccents, [](HeadlessDevice& d) { d.Key('2', 300); }},
      {"practice_title", 1, nullptr, [](HeadlessDevice&) {}, kPractice},
      {"practice_steps", 1, nullptr, Practice(FirstPair), kPractice},
      {"practice_counterexample", 1, nullptr, Practice(PairThenWrongPick), kPractice},
      {"practice_hint", 1, nullptr, Practice(HintAfterAWrongPick), kPractice},
      {"practice_result", 2, nullptr, Practice(HintWrongPickEveryPair), kPractice},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    ScopedTempDir dir;
    CopyFontHere();
    if (s.file) WriteFileBytes("kalvo2.dat", BytesOf(s.file()));
    ProgramOptions options;
    if (s.practice) {
      std::string console;
      ASSERT_EQ(TurnPracticeOn(".", console), 0);
      options.practice = true;
    }
    SeededDraws draws(s.seed);
    ScopedRandomSource boards(&draws);
    HeadlessDevice device;
    s.reach(device);
    std::vector<std::uint8_t> shown;
    device.onScriptDone = [&] { shown = device.LastFrame(); };
    EXPECT_EQ(RunWholeProgram(device, options), 0);
    ASSERT_FALSE(shown.empty()) << "the script never ran out";
    EXPECT_TRUE(MatchesGoldenFrame(s.name, shown.data()));
  }
}

}  // namespace
