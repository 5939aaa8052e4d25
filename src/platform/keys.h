// The key codes ReadKey gives: plain keys as their character code, keys without a
// character as 0 followed by one of the scan codes below.
#pragma once

#include <cstdint>

constexpr std::uint8_t kKeyBackspace = 8;
constexpr std::uint8_t kKeyTab = 9;
constexpr std::uint8_t kKeyEnter = 13;
constexpr std::uint8_t kKeyEsc = 27;
constexpr std::uint8_t kKeySpace = 32;
constexpr std::uint8_t kKeyExtended = 0;
// No key: what the main menu holds after an exercise, so that the Esc which may have
// ended it does not end the program.
constexpr std::uint8_t kNoKey = 0xFF;

constexpr std::uint8_t kScanUp = 72;
constexpr std::uint8_t kScanDown = 80;
constexpr std::uint8_t kScanLeft = 75;
constexpr std::uint8_t kScanRight = 77;
constexpr std::uint8_t kScanHome = 71;
constexpr std::uint8_t kScanEnd = 79;
constexpr std::uint8_t kScanPageUp = 73;
constexpr std::uint8_t kScanPageDown = 81;
constexpr std::uint8_t kScanInsert = 82;
constexpr std::uint8_t kScanDelete = 83;
constexpr std::uint8_t kScanShiftTab = 15;
// F1..F10 are 59..68 in order.
constexpr std::uint8_t kScanF1 = 59;
constexpr std::uint8_t kScanF2 = 60;
constexpr std::uint8_t kScanF3 = 61;
