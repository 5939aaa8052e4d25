// Keys, the timer tick, tones and waits, and the console, through the headless device.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

// Scripts keys, pauses and a window close on the headless device, then calls the platform
// functions and checks both what the program gets back and what the device recorded. The clock is
// virtual, so waits, ticks and tones have exact expected values. The two tick tests share
// ticksSeen, and each sets it to zero before the stretch it counts.
class PlatformTest : public GraphicsTest {};

int ticksSeen = 0;
void CountTick() { ++ticksSeen; }

TEST_F(PlatformTest, ExtendedKeysArriveAsZeroThenScanCode) {
  // The zero comes first because a bare 72 would read as the letter H, which has the same code.
  device.Extended(72).Key('a').Text("őÍé");
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0x93);
  EXPECT_EQ(ReadKey(), 0x8D);
  EXPECT_EQ(ReadKey(), 0x82);
  EXPECT_FALSE(KeyPressed());
}

// Typed text keeps what the code page has from the space up, whichever device typed it.
TEST_F(PlatformTest, TypedTextKeepsOnlyTheCodePagesCharacters) {
  // Three of the seven arrive: the tab and \x01 lie below the space, the code page has no euro
  // sign, and a lone \xff is not valid UTF-8.
  device.Text("a\t€ö\xff\x01Ű");
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0x94);
  EXPECT_EQ(ReadKey(), 0xBD);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(PlatformTest, KeyPressedTakesNothingAndReadKeyEmptiesTheQueue) {
  device.Keys({'1', '2', '3'});
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  int read = 0;
  while (KeyPressed()) {
    ReadKey();
    ++read;
  }
  EXPECT_EQ(read, 3);
}

TEST_F(PlatformTest, KeysTypedDuringADelayWaitInOrder) {
  device.Key('x', 100).Key('y', 50);
  Delay(300);
  EXPECT_EQ(device.Now(), 300000u);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 'y');
}

TEST_F(PlatformTest, TicksComeAtTheTimerRateWithoutDrift) {
  ticksSeen = 0;
  TimerHandler saved = nullptr;
  GetIntVec(0x1C, saved);
  SetIntVec(0x1C, CountTick);
  // Once the pause is over the script is used up, which closes the window and ends the loop below.
  // A period rounded to 55 ms would give 10909 ticks, not 10923.
  device.Pause(600000);  // ten minutes of virtual time
  while (!QuitRequested()) WaitForKeyOrTicks(1);
  // 600 s at 1193182/65536 Hz: 10923.9... ticks.
  EXPECT_EQ(ticksSeen, 10923);
  SetIntVec(0x1C, saved);
  TimerHandler now = nullptr;
  GetIntVec(0x1C, now);
  EXPECT_EQ(now, saved);
}

TEST_F(PlatformTest, TheHandlerIsDetachedWhenTheProgramEnds) {
  SetIntVec(0x1C, CountTick);
  EXPECT_THROW(Halt(0), HeadlessExit);
  ticksSeen = 0;
  TimerHandler now = nullptr;
  GetIntVec(0x1C, now);
  EXPECT_NE(now, &CountTick);
  Delay(1000);
  EXPECT_EQ(ticksSeen, 0);
}

TEST_F(PlatformTest, ToneIsLoggedWithItsLengthAndTheFrameShownBeforeIt) {
  SetFillStyle(SolidFill, 14);
  Bar(0, 0, 10, 10);
  const int presents = device.PresentCount();
  Sound(150);
  EXPECT_EQ(device.PresentCount(), presents + 1);
  EXPECT_EQ(device.LastFrame()[0], 14);
  Delay(300);
  NoSound();
  ASSERT_EQ(device.Tones().size(), 1u);
  EXPECT_EQ(device.Tones()[0].hz, 150);
  EXPECT_EQ(device.Tones()[0].lengthMicros, 300000u);
}

TEST_F(PlatformTest, WindowCloseTurnsEveryWaitIntoEsc) {
  device.Key('a').Quit(10);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_TRUE(QuitRequested());
  // The Esc of a closed window is not queued, so a loop that reads while KeyPressed is true still
  // ends.
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), 27);
}

TEST_F(PlatformTest, ScriptUsedUpClosesTheWindow) {
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_TRUE(QuitRequested());
}

TEST_F(PlatformTest, WaitingPresentsTheChangedFrameOnce) {
  device.Keys({'a', 'b'});
  SetFillStyle(SolidFill, 3);
  Bar(5, 5, 6, 6);
  ReadKey();
  // Counted after the first ReadKey, which showed the bar; nothing is drawn before the second.
  const int presents = device.PresentCount();
  EXPECT_EQ(device.LastFrame()[5 * 640 + 5], 3);
  ReadKey();
  EXPECT_EQ(device.PresentCount(), presents);
}

TEST_F(PlatformTest, ConsoleLinesAreSkippedWhileAnErrorIsPending) {
  WriteLine(Cp("első"));
  SetIoStatus(103);
  WriteLine(Cp("második"));
  EXPECT_EQ(device.Console(), "első\n");
  EXPECT_THROW(FatalIoError(IOResult()), HeadlessExit);
  EXPECT_EQ(device.Console(), "első\nRuntime error 103 at 0000:0000.\n");
  try {
    FatalIoError(100);
  } catch (const HeadlessExit& e) {
    EXPECT_EQ(e.code, 100);
  }
}

}  // namespace
