// A tone is stopped at the end of the Delay that timed it, also when the device wakes
// the program late from the wait for a tick just before that end.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "support/headless_device.h"

namespace {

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
    HeadlessDevice device;  // the clock moves to each deadline plus the lateness
    device.lateMicros = c.lateMicros;
    PlatformReset();
    PlatformUseDevice(&device);
    const auto lastStop = [&] {
      const ToneRecord& t = device.Tones().back();
      return t.startMicros + t.lengthMicros;
    };
    if (c.ticking) SetIntVec(0x1C, Tick);
    for (const std::uint16_t ms : {70, 300}) {
      Sound(500);
      const std::uint64_t start = device.Now();
      Delay(ms);
      NoSound();
      ASSERT_FALSE(device.Tones().empty());
      EXPECT_EQ(lastStop(), start + ms * 1000u) << ms << " ms";
      EXPECT_GE(device.Now(), start + ms * 1000u);
    }
    // A tone stopped with no Delay since it started ends when it is stopped.
    Sound(150);
    device.AdvanceClock(1234);
    NoSound();
    EXPECT_EQ(lastStop(), device.Now());
    SetIntVec(0x1C, nullptr);
    PlatformReset();
    PlatformUseDevice(nullptr);
  }
}

}  // namespace
