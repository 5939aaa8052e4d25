// The desktop device's present: the index frame turned into the window surface's
// pixels, scaled and put on the screen, once for a whole new frame and once for a
// frame in which only a cursor frame moved. Needs a display (run it under Xvfb).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "devices/desktop/sdl_device.h"
#include "platform/device.h"

namespace {

std::vector<std::uint8_t> TestFrame() {
  std::vector<std::uint8_t> frame(kScreenWidth * kScreenHeight);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i % 16);
  return frame;
}

// The outline of the cursor frame around card (column, row) in colour c.
void CursorOutline(std::vector<std::uint8_t>& frame, int column, int row, std::uint8_t c) {
  const int x1 = 8 + 157 * column, y1 = 58 + 80 * row, x2 = 159 + 157 * column, y2 = 132 + 80 * row;
  for (int x = x1; x <= x2; ++x) frame[y1 * kScreenWidth + x] = frame[y2 * kScreenWidth + x] = c;
  for (int y = y1; y <= y2; ++y) frame[y * kScreenWidth + x1] = frame[y * kScreenWidth + x2] = c;
}

void BM_SdlDevicePresent(benchmark::State& state) {
  const bool whole = state.range(0) == 1;
  Device* device = CreateDefaultDevice();
  if (!device->OpenDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<std::uint8_t> frame = TestFrame();
  Rgb8 colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16), 85};
  device->Present(frame.data(), colours);
  int step = 0;
  for (auto _ : state) {
    if (whole) {
      colours[0].b ^= 1;  // new colours: every pixel is converted and copied
    } else {
      CursorOutline(frame, step % 4, 1, 1);
      CursorOutline(frame, (step + 1) % 4, 1, 15);
    }
    ++step;
    device->Present(frame.data(), colours);
  }
  device->CloseDisplay();
}
BENCHMARK(BM_SdlDevicePresent)
    ->Arg(1)
    ->Arg(0)
    ->ArgNames({"whole"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
