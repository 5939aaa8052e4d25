// How late a tone starts when the sound device has to be opened for it: the desktop
// device lets the audio subsystem go a second after the last tone, so the next tone
// starts it again. Measures StartTone on a closed device (the subsystem started, the
// device opened, the tone stamped); the driver is SDL's choice or SDL_AUDIODRIVER's.
// Needs a display (run it under Xvfb).
#include <benchmark/benchmark.h>

#include "devices/desktop/sdl_device.h"
#include "platform/device.h"

namespace {

void BM_ToneStartOnClosedDevice(benchmark::State& state) {
  Device* device = CreateDefaultDevice();
  if (!device->OpenDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    device->StartTone(500);
    state.PauseTiming();
    device->StopTone(device->NowMicros());
    // The second of silence after which the device closes, and a little more.
    device->Wait(device->NowMicros() + 1200000, false);
    state.ResumeTiming();
  }
  device->CloseDisplay();
}
BENCHMARK(BM_ToneStartOnClosedDevice)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
