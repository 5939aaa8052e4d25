// What the SDL device makes of a key press and of the window's size, as pure
// functions. SDL's key codes and modifier bits are stable numbers, so they are named
// here without SDL's headers; sdl_device.cpp checks every one against SDL's own.
#pragma once

#include <cstdint>

#include "gfx/screen.h"
#include "platform/keys.h"

namespace sdlkeys {

constexpr std::int32_t kScancodeMask = 1 << 30;
constexpr std::int32_t FromScancode(std::int32_t scancode) { return scancode | kScancodeMask; }

constexpr std::int32_t kReturn = '\r';
constexpr std::int32_t kEscape = 0x1B;
constexpr std::int32_t kBackspace = '\b';
constexpr std::int32_t kTab = '\t';
constexpr std::int32_t kDelete = 0x7F;
constexpr std::int32_t kF1 = FromScancode(58);
constexpr std::int32_t kF10 = FromScancode(67);
constexpr std::int32_t kF11 = FromScancode(68);
constexpr std::int32_t kInsert = FromScancode(73);
constexpr std::int32_t kHome = FromScancode(74);
constexpr std::int32_t kPageUp = FromScancode(75);
constexpr std::int32_t kEnd = FromScancode(77);
constexpr std::int32_t kPageDown = FromScancode(78);
constexpr std::int32_t kRight = FromScancode(79);
constexpr std::int32_t kLeft = FromScancode(80);
constexpr std::int32_t kDown = FromScancode(81);
constexpr std::int32_t kUp = FromScancode(82);
constexpr std::int32_t kKpEnter = FromScancode(88);
constexpr std::int32_t kKp1 = FromScancode(89);  // KP_1 .. KP_9 follow in order
constexpr std::int32_t kKp0 = FromScancode(98);
constexpr std::int32_t kKpPeriod = FromScancode(99);

constexpr std::uint16_t kModShift = 0x0003;
constexpr std::uint16_t kModCtrl = 0x00C0;
constexpr std::uint16_t kModAlt = 0x0300;
constexpr std::uint16_t kModGui = 0x0C00;
constexpr std::uint16_t kModNum = 0x1000;

}  // namespace sdlkeys

// The ReadKey codes of one key press: none, one plain code, or 0 and a scan code. A
// key that toggles full screen gives no codes: the game never sees it.
struct SdlKeyCodes {
  std::uint8_t count = 0;
  std::uint8_t codes[2] = {0, 0};
  bool toggleFullScreen = false;
};

namespace sdlkeys {

constexpr SdlKeyCodes Plain(std::uint8_t code) { return {1, {code, 0}, false}; }
constexpr SdlKeyCodes Extended(std::uint8_t scanCode) { return {2, {0, scanCode}, false}; }

// Keys without a character: a plain code (Esc, Backspace, Tab) or a classic scan code.
struct SpecialKey {
  std::int32_t keycode;
  std::uint8_t code;
  bool extended;
};
constexpr SpecialKey kSpecialKeys[] = {
    {kEscape, kKeyEsc, false},    {kBackspace, kKeyBackspace, false}, {kTab, kKeyTab, false},
    {kUp, kScanUp, true},         {kDown, kScanDown, true},           {kLeft, kScanLeft, true},
    {kRight, kScanRight, true},   {kHome, kScanHome, true},           {kEnd, kScanEnd, true},
    {kPageUp, kScanPageUp, true}, {kPageDown, kScanPageDown, true},   {kInsert, kScanInsert, true},
    {kDelete, kScanDelete, true},
};

// The classic scan codes of the keypad's keys 1..9 with Num Lock off; 5 has none.
constexpr std::uint8_t kKeypadNavigation[9] = {kScanEnd,   kScanDown, kScanPageDown, kScanLeft,  0,
                                               kScanRight, kScanHome, kScanUp,       kScanPageUp};

}  // namespace sdlkeys

// Only keys without a character give codes here: every character, the space
// included, arrives as text input, so no key is delivered twice. Keys held with Ctrl,
// Alt or the system key are dropped, except Alt+Enter, which toggles full screen as
// F11 does.
constexpr SdlKeyCodes SdlKeyToCodes(std::int32_t keycode, std::uint16_t mod) {
  using namespace sdlkeys;
  const bool enter = keycode == kReturn || keycode == kKpEnter;
  if (keycode == kF11 || (enter && (mod & kModAlt))) return {0, {0, 0}, true};
  if (mod & (kModCtrl | kModAlt | kModGui)) return {};

  if (enter) return Plain(kKeyEnter);
  if (keycode == kTab && (mod & kModShift)) return Extended(kScanShiftTab);
  for (const SpecialKey& key : kSpecialKeys)
    if (key.keycode == keycode) return key.extended ? Extended(key.code) : Plain(key.code);
  if (keycode >= kF1 && keycode <= kF10)
    return Extended(static_cast<std::uint8_t>(kScanF1 + keycode - kF1));

  // With Num Lock on the keypad types digits as text; off, it moves like the arrows.
  if (!(mod & kModNum)) {
    if (keycode >= kKp1 && keycode < kKp1 + 9) {
      const std::uint8_t scan = kKeypadNavigation[keycode - kKp1];
      return scan ? Extended(scan) : SdlKeyCodes{};
    }
    if (keycode == kKp0) return Extended(kScanInsert);
    if (keycode == kKpPeriod) return Extended(kScanDelete);
  }
  return {};
}

// The window's size when full screen is left: the largest whole multiple of the
// game's 640 x 480 that fits in the desktop's usable area, at least 1.
constexpr int WindowedScale(int usableWidth, int usableHeight) {
  // Room for the window's title bar and frame.
  constexpr int kDecorationHeight = 48;
  constexpr int kDecorationWidth = 16;
  int scale = 1;
  while (kScreenWidth * (scale + 1) + kDecorationWidth <= usableWidth &&
         kScreenHeight * (scale + 1) + kDecorationHeight <= usableHeight)
    ++scale;
  return scale;
}
