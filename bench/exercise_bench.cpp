// The matching exercise: a new board with its drawing, a full redraw of the board
// screen with its 16 card texts, the random draws, and an idle pass of the play loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "exercise/board.h"
#include "exercise/boardscreen.h"
#include "exercise/card.h"
#include "exercise/practiceboard.h"
#include "exercise/random.h"
#include "exercise/stats.h"
#include "gfx/text/bitmapfont.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/headless_device.h"

namespace {

// Empty screen, 8 kinds, coefficients, 50 exchanges, 16 texts built and drawn.
void BM_Exercise_GenerateBoard(benchmark::State& state) {
  BenchScreen screen;
  for (auto _ : state) {
    GenerateBoard();
    KeepFrame();
  }
}
BENCHMARK(BM_Exercise_GenerateBoard);

// A practice board from one allowed kind (seven pairs in its sibling's shape, each
// checked by value against the others, drawn again where equal) and from all 16.
void BM_Exercise_DealPracticeBoard(benchmark::State& state) {
  BenchScreen screen;
  const KindMask allowed = state.range(0) == 1 ? KindBit(8) : kAllKinds;
  for (auto _ : state) {
    DealPracticeBoard(allowed, {});
    KeepFrame();
  }
}
BENCHMARK(BM_Exercise_DealPracticeBoard)->Arg(1)->Arg(16);

// The whole board screen drawn again with the stored texts of the 16 cards.
void BM_Exercise_BoardScreenWith16Texts(benchmark::State& state) {
  BenchScreen screen;
  GenerateBoard();
  for (auto _ : state) {
    DrawBoardScreen();
    SetColor(3);
    for (std::int16_t column = 0; column < kBoardColumns; ++column) {
      for (std::int16_t row = 0; row < kBoardRows; ++row) {
        const Text& text = board.cells[column][row].text;
        const TextOrigin o = CardTextOrigin(column, row, text.length);
        DrawShadowText(o.x, o.y, text);
      }
    }
    KeepFrame();
  }
}
BENCHMARK(BM_Exercise_BoardScreenWith16Texts);

// The 16 texts alone, built from the catalogue and drawn.
void BM_Exercise_BuildCardTexts(benchmark::State& state) {
  BenchScreen screen;
  GenerateBoard();
  SetColor(3);
  for (auto _ : state) {
    for (std::int16_t column = 0; column < kBoardColumns; ++column) {
      for (std::int16_t row = 0; row < kBoardRows; ++row) {
        const Card& c = board.cells[column][row];
        BuildCardText(column, row, c.kind, c.form, c.coefP, c.coefQ, c.coefR, c.outerRoll);
      }
    }
    KeepFrame();
  }
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_Exercise_BuildCardTexts);

void BM_Exercise_RandomInt(benchmark::State& state) {
  SeedRandom(7);
  for (auto _ : state) benchmark::DoNotOptimize(RandomInt(9));
}
BENCHMARK(BM_Exercise_RandomInt);

void BM_Exercise_RandomReal(benchmark::State& state) {
  SeedRandom(7);
  for (auto _ : state) benchmark::DoNotOptimize(RandomReal());
}
BENCHMARK(BM_Exercise_RandomReal);

// A pass of the play loop without a key and without a new second.
void BM_Exercise_IdlePass(benchmark::State& state) {
  BenchScreen screen;
  GenerateBoard();
  exerciseStats.seconds = exerciseStats.shownSeconds = 3;
  for (auto _ : state) {
    UpdateClock();
    benchmark::DoNotOptimize(KeyPressed());
  }
}
BENCHMARK(BM_Exercise_IdlePass);

}  // namespace
