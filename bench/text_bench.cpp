// Cost of the text routines: bitmap text per character, plain and shadowed, and the
// stroked title at its size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_support.h"
#include "gfx/text/bitmapfont.h"
#include "gfx/text/strokefont.h"
#include "platform/platform.h"

namespace {

// A card-sized mix of letters, digits and the Hungarian codes.
const Text kSample = Cp("algebrai kifejezések ő ű Í (a-b)²");

void PerCharacter(benchmark::State& state, void (*draw)(std::int16_t, std::int16_t, TextView)) {
  BenchScreen screen;
  SetColor(14);
  for (auto _ : state) {
    draw(100, 200, kSample);
    benchmark::DoNotOptimize(FrameBuffer()[200 * kScreenWidth + 100]);
  }
  state.counters["per_char"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSample.length,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ShadowTextPerChar(benchmark::State& state) { PerCharacter(state, DrawShadowText); }
void BM_FontTextPerChar(benchmark::State& state) { PerCharacter(state, DrawFontText); }

void BM_StrokeTitleSize7(benchmark::State& state) {
  BenchScreen screen;
  SetColor(12);
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(TriplexFont, HorizDir, 7);
  const Text title = Cp("Kalvora 2");
  for (auto _ : state) {
    OutTextXY(318, 72, title);
    benchmark::DoNotOptimize(FrameBuffer()[72 * kScreenWidth + 318]);
  }
}

}  // namespace

BENCHMARK(BM_ShadowTextPerChar);
BENCHMARK(BM_FontTextPerChar);
BENCHMARK(BM_StrokeTitleSize7);
