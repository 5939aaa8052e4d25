// The rasteriser's operations, the list's stroked heading, and the platform's half of a
// present (palette expansion and the hand-over of the frame), on a headless device.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "gfx/text/bitmapfont.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/headless_device.h"

namespace {

void BM_ClearDevice(benchmark::State& state) {
  BenchScreen screen;
  for (auto _ : state) {
    ClearDevice();
    KeepFrame();
  }
  state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_ClearDevice);

// A whole-screen background, a card cell, and a single pixel.
void BM_Bar(benchmark::State& state) {
  BenchScreen screen;
  const auto w = static_cast<std::int16_t>(state.range(0));
  const auto h = static_cast<std::int16_t>(state.range(1));
  SetFillStyle(SolidFill, 2);
  for (auto _ : state) {
    Bar(0, 0, static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(h - 1));
    KeepFrame();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_Bar)->Args({640, 480})->Args({148, 71})->Args({1, 1});

void BM_Rectangle(benchmark::State& state) {
  BenchScreen screen;
  SetColor(15);
  for (auto _ : state) {
    Rectangle(8, 58, 159, 132);  // a cursor frame
    KeepFrame();
  }
}
BENCHMARK(BM_Rectangle);

void BM_Line(benchmark::State& state) {
  BenchScreen screen;
  SetColor(14);
  const bool diagonal = state.range(0) != 0;
  for (auto _ : state) {
    if (diagonal)
      Line(0, 0, 639, 479);
    else
      Line(0, 240, 639, 240);
    KeepFrame();
  }
}
BENCHMARK(BM_Line)->Arg(0)->Arg(1)->ArgNames({"diagonal"});

void BM_Circle(benchmark::State& state) {
  BenchScreen screen;
  SetColor(14);
  const auto r = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    Circle(320, 240, r);
    KeepFrame();
  }
}
BENCHMARK(BM_Circle)->Arg(20)->Arg(200);

void BM_Arc(benchmark::State& state) {
  BenchScreen screen;
  SetColor(0);
  for (auto _ : state) {
    Arc(320, 240, 200, 340, 12);  // a smiley's mouth
    KeepFrame();
  }
}
BENCHMARK(BM_Arc);

void BM_FillEllipse(benchmark::State& state) {
  BenchScreen screen;
  SetColor(0);
  SetFillStyle(SolidFill, 14);
  const auto r = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    FillEllipse(320, 240, r, r);
    KeepFrame();
  }
}
BENCHMARK(BM_FillEllipse)->Arg(3)->Arg(30)->Arg(200);

void BM_PutPixel(benchmark::State& state) {
  BenchScreen screen;
  std::int16_t x = 0;
  for (auto _ : state) {
    PutPixel(x, 100, 7);
    x = static_cast<std::int16_t>((x + 1) % kScreenWidth);
  }
  KeepFrame();
}
BENCHMARK(BM_PutPixel);

// The list's stroked heading (the title at size 7 and the bitmap text per character
// are in text_bench.cpp).
void BM_OutTextXY_Heading(benchmark::State& state) {
  BenchScreen screen;
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(TriplexFont, HorizDir, 4);
  const Text text = Cp("Legjobbak nevsora");
  SetColor(12);
  for (auto _ : state) {
    OutTextXY(318, 57, text);
    KeepFrame();
  }
}
BENCHMARK(BM_OutTextXY_Heading);

// The platform's half of a present: the 16 colours expanded from the palette and the
// frame handed to the device (the headless one copies it).
void BM_PresentIfChanged(benchmark::State& state) {
  BenchScreen screen;
  for (auto _ : state) {
    PutPixel(1, 1, 3);  // marks the frame changed
    PresentIfChanged();
  }
}
BENCHMARK(BM_PresentIfChanged);

}  // namespace
