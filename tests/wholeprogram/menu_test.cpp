// The whole program's main menu and shutdown through the headless device. Start-up
// failures and the window closing are in robustness_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

TEST(MainMenu, EscOnTheTitleScreenPrintsTheBannerAndExitsWithZero) {
  ScopedTempDir dir;
  CopyFontHere();
  HeadlessDevice device;
  device.Key(27, 500);
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_EQ(device.Console(), kExpectedBanner);
  EXPECT_FALSE(device.DisplayOpen());
  EXPECT_EQ(device.Now(), 500000u);
}

TEST(MainMenu, OtherKeysChangeNothingAndDoNotRedraw) {
  ScopedTempDir dir;
  CopyFontHere();
  HeadlessDevice device;
  // Letters, other digits, Enter, Space, Backspace, and extended keys whatever their
  // scan code (an extended 27, 49 or 50 is a scan code, not a menu key).
  device.Keys({'a', '3', '0', 13, 32, 8, 9}, 100);
  for (std::uint8_t scan : {72, 80, 75, 77, 59, 68, 71, 27, 49, 50}) device.Extended(scan, 50);
  std::vector<std::uint8_t> titleFrame;
  int presentsAtTitle = 0;
  device.Pause(100);
  device.onWait = [&] {
    if (presentsAtTitle == 0 && device.PresentCount() == 1) {
      presentsAtTitle = 1;
      titleFrame = device.LastFrame();
    }
  };
  device.Key(27, 100);
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_EQ(device.PresentCount(), 1);  // the title screen, never redrawn
  EXPECT_EQ(device.LastFrame(), titleFrame);
  EXPECT_EQ(device.Console(), kExpectedBanner);
}

TEST(MainMenu, KeysBeyondTheOneClosingTheListAreDiscarded) {
  ScopedTempDir dir;
  CopyFontHere();
  HeadlessDevice device;
  // "2" shows the list, "x" closes it; the Esc typed ahead is flushed, so only the
  // later Esc ends the program.
  device.Keys({'2', 'x', 27}, 100).Key(27, 1000);
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_EQ(device.Now(), 1100000u);
  EXPECT_TRUE(device.ScriptDone());
}

TEST(MainMenu, EscDuringAnExerciseReturnsToTheTitleScreen) {
  ScopedTempDir dir;
  CopyFontHere();
  HeadlessDevice device;
  device.Key('1', 100).Key(27, 2000).Key(27, 1000);
  EXPECT_EQ(RunWholeProgram(device), 0);
  EXPECT_EQ(device.Now(), 3100000u);
  EXPECT_EQ(device.Console(), kExpectedBanner);
}

}  // namespace
