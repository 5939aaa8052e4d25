// Each screen's full draw, and the time from a key reaching the program to the frame
// that shows its effect being handed to the device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "exercise/board.h"
#include "exercise/card.h"
#include "exercise/random.h"
#include "exercise/result.h"
#include "exercise/stats.h"
#include "gfx/colours.h"
#include "gfx/text/bitmapfont.h"
#include "halloffame/listscreen.h"
#include "halloffame/nameentry.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/titlescreen.h"
#include "support/files.h"
#include "support/headless_device.h"

namespace {

void BM_TitleScreen(benchmark::State& state) {
  BenchScreen screen;
  for (auto _ : state) {
    ClearDevice();
    DrawTitleScreen();
    KeepFrame();
  }
}
BENCHMARK(BM_TitleScreen);

// The board screen with its 16 card texts is measured in exercise_bench.cpp.

void BM_Smiley(benchmark::State& state) {
  BenchScreen screen;
  for (auto _ : state) {
    DrawSmiley(320, 240);
    KeepFrame();
  }
}
BENCHMARK(BM_Smiley);

// The result of a solved board that does not enter the table: the panel, its three
// smileys and the message; the key it waits for is already there.
void BM_ResultPanel(benchmark::State& state) {
  BenchScreen screen;
  GenerateBoard();
  for (ScoreEntry& e : hallOfFame.entries) {
    e.successPercent = 100;
    e.elapsedSeconds = 0;
  }
  PlayState play;
  play.pairsFound = 8;
  play.finished = true;
  const ExerciseResult result{true, {8, 0, 100, 42}, {}};
  for (auto _ : state) {
    PlatformPushKey('x');
    ShowExerciseResult(play, result);
    KeepFrame();
  }
}
BENCHMARK(BM_ResultPanel);

// The list screen with ten rows; the key that closes it is already waiting.
void BM_HallOfFameList(benchmark::State& state) {
  BenchScreen screen;
  SetTextJustify(CenterText, CenterText);
  for (int i = 0; i < kPlaces; ++i) {
    ScoreEntry& e = hallOfFame.entries[i];
    e.playerName = CountedString<kMaxNameLength>{};
    e.playerName.Append(Cp("Kovács Éva Zsuzsanna"));  // the longest name there is
    e.successPercent = static_cast<std::int16_t>(100 - 7 * i);
    e.elapsedSeconds = static_cast<std::int16_t>(30 + 11 * i);
  }
  for (auto _ : state) {
    PlatformPushKey('x');
    ShowHallOfFame();
    KeepFrame();
  }
}
BENCHMARK(BM_HallOfFameList);

// ---- From a key to its frame -------------------------------------------------------
//
// The whole program runs on its own thread with the test device in real time, which
// sleeps like a real one until an event comes; the benchmark thread hands it keys as a window
// system would and times until the frame that shows the key's effect reaches Present. The device's
// own work on the frame (RGB, scaling, the display) is measured apart.

// The program in a temporary folder of its own, on its own thread.
class RunningProgram {
 public:
  // The folder is made the current directory first, and removed last.
  RunningProgram() {
    CopyFontHere();
    device.realTime = true;
    thread_ = std::thread([this] { RunWholeProgram(device); });
  }
  ~RunningProgram() {
    device.SendQuit();
    thread_.join();
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

 private:
  ScopedTempDir folder_;

 public:
  HeadlessDevice device;

 private:
  std::thread thread_;
};

constexpr std::uint8_t kCursorColour = colour::kWhite;
constexpr std::uint8_t kBackground = colour::kDarkGreen;
constexpr std::uint8_t kSelectionColour = colour::kYellow;

double Seconds(HeadlessDevice::Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// An arrow key in the play loop: the cursor frame moves one cell.
void BM_KeyToPresent_Arrow(benchmark::State& state) {
  RunningProgram program;
  HeadlessDevice& device = program.device;
  device.AwaitPixel(210, 215, 14);  // the title screen's first button
  device.Send({'1'});
  device.AwaitPixel(8, 58, kCursorColour);
  bool right = true;
  for (auto _ : state) {
    const auto sent = device.Send({0, static_cast<std::uint8_t>(right ? 77 : 75)});
    const auto shown = device.AwaitPixel(165, 58, right ? kCursorColour : kBackground);
    state.SetIterationTime(Seconds(shown - sent));
    right = !right;
  }
}
BENCHMARK(BM_KeyToPresent_Arrow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Enter on a card: the selection frame and the yellow text; the next Enter releases it.
void BM_KeyToPresent_Pick(benchmark::State& state) {
  RunningProgram program;
  HeadlessDevice& device = program.device;
  device.AwaitPixel(210, 215, 14);
  device.Send({'1'});
  device.AwaitPixel(8, 58, kCursorColour);
  bool select = true;
  for (auto _ : state) {
    const auto sent = device.Send({13});
    const auto shown = device.AwaitPixel(11, 61, select ? kSelectionColour : kBackground);
    state.SetIterationTime(Seconds(shown - sent));
    select = !select;
  }
}
BENCHMARK(BM_KeyToPresent_Pick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "2" on the title screen draws the whole list; the key that closes it draws the whole
// title screen again.
void BM_KeyToPresent_WholeScreen(benchmark::State& state) {
  RunningProgram program;
  HeadlessDevice& device = program.device;
  device.AwaitPixel(210, 215, 14);
  bool toList = true;
  for (auto _ : state) {
    const auto sent = device.Send({static_cast<std::uint8_t>(toList ? '2' : 'x')});
    // The list's outer frame, or the first button's outline.
    const auto shown = toList ? device.AwaitPixel(78, 108, 3) : device.AwaitPixel(210, 215, 14);
    state.SetIterationTime(Seconds(shown - sent));
    toList = !toList;
  }
}
BENCHMARK(BM_KeyToPresent_WholeScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
