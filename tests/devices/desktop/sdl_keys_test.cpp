/*
 * Checks two functions that take plain numbers, so no window or SDL event is needed: SdlKeyToCodes
 * turns a keycode and modifier bits into the game's key codes, and WindowedScale turns a width and
 * height into a whole scale. Each key row is passed through the first, CodesOf makes a vector of
 * the result, and both the codes and the full-screen flag are compared. An empty list means that
 * the character comes as text input, that the key is dropped, or, with the flag set, that it
 * toggles full screen.
 */
#include "devices/desktop/sdl_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace sdlkeys;

struct KeyCase {
  const char* name;
  std::int32_t keycode;
  std::uint16_t mod;
  std::vector<std::uint8_t> codes;  // as ReadKey returns them
  bool toggle = false;
};

// Copies only the first count codes, so whatever the array holds after them does not affect the
// comparison.
std::vector<std::uint8_t> CodesOf(const SdlKeyCodes& key) {
  return std::vector<std::uint8_t>(key.codes, key.codes + key.count);
}

TEST(SdlKeyToCodes, MapsKeysWithoutCharactersAndLeavesTextToTextInput) {
  // Keys without a character give two codes, a 0 and then the key's own number. F1 to F10 run on
  // from 59, so kF1 + 4 is F5 with 59 + 4 = 63. Keypad digits 1 to 9 run on from kKp1, so kKp1 + 7
  // is the 8, while 0 has its own constant.
  const KeyCase cases[] = {
      {"Enter", kReturn, 0, {13}},
      {"keypad Enter", kKpEnter, kModNum, {13}},
      {"Esc", kEscape, 0, {27}},
      {"Backspace", kBackspace, 0, {8}},
      {"Tab", kTab, 0, {9}},
      {"Shift+Tab", kTab, 0x0001, {0, 15}},
      {"Up", kUp, 0, {0, 72}},
      {"Down", kDown, 0, {0, 80}},
      {"Left", kLeft, 0, {0, 75}},
      {"Right", kRight, 0, {0, 77}},
      {"Shift+Right", kRight, 0x0002, {0, 77}},
      {"Right with Num Lock", kRight, kModNum, {0, 77}},
      {"F1", kF1, 0, {0, 59}},
      {"F5", kF1 + 4, 0, {0, 63}},
      {"F10", kF10, 0, {0, 68}},
      {"F12", FromScancode(69), 0, {}},
      {"Home", kHome, 0, {0, 71}},
      {"End", kEnd, 0, {0, 79}},
      {"PgUp", kPageUp, 0, {0, 73}},
      {"PgDn", kPageDown, 0, {0, 81}},
      {"Ins", kInsert, 0, {0, 82}},
      {"Del", kDelete, 0, {0, 83}},
      // Characters come as text input; a code here would deliver them twice.
      {"space", ' ', 0, {}},
      {"digit 1", '1', 0, {}},
      {"letter", 'a', 0x0001, {}},
      {"keypad 8 with Num Lock", kKp1 + 7, kModNum, {}},
      {"keypad 0 with Num Lock", kKp0, kModNum, {}},
      // Num Lock off: the keypad moves.
      {"keypad 8", kKp1 + 7, 0, {0, 72}},
      {"keypad 2", kKp1 + 1, 0, {0, 80}},
      {"keypad 4", kKp1 + 3, 0, {0, 75}},
      {"keypad 6", kKp1 + 5, 0, {0, 77}},
      {"keypad 7", kKp1 + 6, 0, {0, 71}},
      {"keypad 1", kKp1, 0, {0, 79}},
      {"keypad 9", kKp1 + 8, 0, {0, 73}},
      {"keypad 3", kKp1 + 2, 0, {0, 81}},
      {"keypad 5", kKp1 + 4, 0, {}},
      {"keypad 0", kKp0, 0, {0, 82}},
      {"keypad period", kKpPeriod, 0, {0, 83}},
      // Held with Ctrl, Alt or the system key: dropped.
      {"Ctrl+Enter", kReturn, 0x0040, {}},
      {"Ctrl+Up", kUp, 0x0080, {}},
      {"Alt+Esc", kEscape, 0x0100, {}},
      {"Super+Left", kLeft, 0x0400, {}},
      // The full-screen toggle never reaches the game.
      {"F11", kF11, 0, {}, true},
      {"Shift+F11", kF11, 0x0001, {}, true},
      {"Alt+Enter", kReturn, 0x0100, {}, true},
      {"AltGr+Enter", kReturn, 0x0200, {}, true},
      {"Alt+keypad Enter", kKpEnter, 0x0100, {}, true},
  };
  for (const KeyCase& c : cases) {
    const SdlKeyCodes key = SdlKeyToCodes(c.keycode, c.mod);
    EXPECT_EQ(CodesOf(key), c.codes) << c.name;
    // Checked for every row, so an ordinary or dropped key must also leave the toggle unset.
    EXPECT_EQ(key.toggleFullScreen, c.toggle) << c.name;
  }
}

// The game's own size is 640 x 480. On 1920 x 1080 twice that, 1280 x 960, fits, but three times
// is 1440 high. On 3840 x 2160 four times is 1920 high and five times would be 2400.
TEST(SdlWindow, WindowedScaleIsTheLargestWholeMultipleThatFits) {
  EXPECT_EQ(WindowedScale(1920, 1080), 2);
  EXPECT_EQ(WindowedScale(1920, 1040), 2);
  EXPECT_EQ(WindowedScale(1280, 1024), 1);  // 1280 x 960 leaves no room for the frame
  EXPECT_EQ(WindowedScale(3840, 2160), 4);
  EXPECT_EQ(WindowedScale(800, 600), 1);
  EXPECT_EQ(WindowedScale(320, 200), 1);  // never below the game's own size
}

}  // namespace
