// The key codes ReadKey gives: plain keys as their character code, keys without a
// character as 0 followed by one of the scan codes below.
#pragma once

#include <cstdint>

constexpr std::uint8_t kKeyBackspace = 8;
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
