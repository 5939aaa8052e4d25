// What every benchmark of a screen needs: graphics mode with the game's palette and
// font, drawing for a headless device, a fixed seed; and a way to keep the drawing.
#pragma once

#include <benchmark/benchmark.h>

#include "exercise/random.h"
#include "platform/platform.h"
#include "support/screen.h"

class BenchScreen {
 public:
  BenchScreen() {
    StartTestScreen(device_);
    SeedRandom(1999);
  }
  ~BenchScreen() { StopTestScreen(); }
  BenchScreen(const BenchScreen&) = delete;
  BenchScreen& operator=(const BenchScreen&) = delete;
  HeadlessDevice& Device() { return device_; }

 private:
  HeadlessDevice device_;
};

// Touches the framebuffer so that the compiler keeps the drawing.
inline void KeepFrame() { benchmark::DoNotOptimize(FrameBuffer()[kScreenWidth * 240 + 320]); }
