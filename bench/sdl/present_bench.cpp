// The desktop device's present: the index frame expanded to RGB, uploaded and shown
// scaled in the full-screen window; and the same pipeline's stages one by one, to see
// where the time goes. Needs a display (run it under Xvfb).
#include <benchmark/benchmark.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gfx/device.h"
#include "gfx/sdl/sdl_device.h"

namespace {

std::vector<std::uint8_t> TestFrame() {
  std::vector<std::uint8_t> frame(kScreenWidth * kScreenHeight);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i % 16);
  return frame;
}

void BM_SdlDevicePresent(benchmark::State& state) {
  Device* device = CreateDefaultDevice();
  if (!device->OpenDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<std::uint8_t> frame = TestFrame();
  Rgb8 colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16), 85};
  std::uint8_t n = 0;
  for (auto _ : state) {
    frame[n] = static_cast<std::uint8_t>(frame[n] ^ 1);  // a changed frame each time
    ++n;
    device->Present(frame.data(), colours);
  }
  device->CloseDisplay();
}
BENCHMARK(BM_SdlDevicePresent)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The stages: 0 the palette lookup into ARGB, 1 the texture upload, 2 clear, copy
// scaled and present.
void BM_SdlPresentStage(benchmark::State& state) {
  SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window =
      SDL_CreateWindow("present stages", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kScreenWidth, kScreenHeight, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    state.SkipWithError("no renderer");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  state.SetLabel(info.name);
  SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  SDL_Texture* texture = SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  const std::vector<std::uint8_t> frame = TestFrame();
  std::vector<std::uint32_t> pixels(frame.size());
  std::uint32_t lookup[16];
  for (int i = 0; i < 16; ++i) lookup[i] = 0xFF000000u | static_cast<std::uint32_t>(i) * 0x111111u;
  const int stage = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (stage == 0) {
      for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = lookup[frame[i] & 15];
      benchmark::DoNotOptimize(pixels.data());
    } else if (stage == 1) {
      SDL_UpdateTexture(texture, nullptr, pixels.data(), kScreenWidth * 4);
    } else {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlPresentStage)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"stage"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
