// A tone is stopped at the end of the Delay that timed it, also when the device wakes
// the program late from the wait for a tick just before that end.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/platform.h"

namespace {

// A clock that a wait moves to its deadline plus a lateness, as a browser's timers do.
class LateDevice final : public Device {
 public:
  std::uint64_t lateMicros = 0;
  std::uint64_t now = 1000000;
  std::vector<std::uint64_t> stops;

  bool OpenDisplay() override { return true; }
  void CloseDisplay() override {}
  void Present(const std::uint8_t*, const Rgb8 (&)[16]) override {}
  std::uint64_t NowMicros() override { return now; }
  void Wait(std::uint64_t deadline, bool) override {
    if (deadline != kNoDeadline && deadline > now) now = deadline + lateMicros;
  }
  void StartTone(int) override {}
  void StopTone(std::uint64_t atMicros) override { stops.push_back(atMicros); }
  void WriteConsole(std::string_view) override {}
  [[noreturn]] void Exit(int) override { throw 0; }
};

void Tick() {}

TEST(ToneStop, AtTheEndOfItsDelayWhateverTheWakeUps) {
  struct Case {
    const char* what;
    std::uint64_t lateMicros;
    bool ticking;  // a tick handler splits the Delay's wait at every tick
  };
  const Case cases[] = {
      {"waits on time, no ticks", 0, false},
      {"waits on time, between ticks", 0, true},
      {"late wake-ups between ticks", 6000, true},
      {"a wake-up later than a tick", 60000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LateDevice device;
    device.lateMicros = c.lateMicros;
    PlatformReset();
    PlatformUseDevice(&device);
    if (c.ticking) SetIntVec(0x1C, Tick);
    for (const std::uint16_t ms : {70, 300}) {
      Sound(500);
      const std::uint64_t start = device.now;
      Delay(ms);
      NoSound();
      ASSERT_FALSE(device.stops.empty());
      EXPECT_EQ(device.stops.back(), start + ms * 1000u) << ms << " ms";
      EXPECT_GE(device.now, start + ms * 1000u);
    }
    // A tone stopped with no Delay since it started ends when it is stopped.
    Sound(150);
    device.now += 1234;
    NoSound();
    EXPECT_EQ(device.stops.back(), device.now);
    SetIntVec(0x1C, nullptr);
    PlatformReset();
    PlatformUseDevice(nullptr);
  }
}

}  // namespace
