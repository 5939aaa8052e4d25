// The device every platform call uses.
#include "platform/device.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Until a device is attached the platform draws for nobody: no display (so the game
// takes its graphics-failure path), no sound, and the machine's own clock.
class NullDevice final : public Device {
 public:
  bool OpenDisplay() override { return false; }
  void CloseDisplay() override {}
  void Present(const std::uint8_t*, const Rgb8 (&)[16]) override {}
  std::uint64_t NowMicros() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Wait(std::uint64_t deadline, bool) override {
    const std::uint64_t now = NowMicros();
    if (deadline != kNoDeadline && deadline > now)
      std::this_thread::sleep_for(std::chrono::microseconds(deadline - now));
  }
  void StartTone(int) override {}
  void StopTone(std::uint64_t) override {}
  void WriteConsole(std::string_view) override {}
  [[noreturn]] void Exit(int code) override { std::exit(code); }
};

NullDevice nullDevice;
Device* device = &nullDevice;

}  // namespace

Device& platform_internal::CurrentDevice() { return *device; }

void platform_internal::SetDevice(Device* d) { device = d ? d : &nullDevice; }
