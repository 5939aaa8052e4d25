// The game's 16 colour indices, named by what they show. The start-up palette gives
// each its colour (the recoloured registers are set by the shell); every screen,
// tool and test takes its colours from here.
#pragma once

#include <cstdint>

namespace colour {
constexpr std::uint8_t kBlack = 0;       // bitmap text shadows, cleared screens
constexpr std::uint8_t kDarkGreen = 1;   // board background, hall-of-fame panel
constexpr std::uint8_t kTeal = 2;        // card cells
constexpr std::uint8_t kPaleYellow = 3;  // card texts, hall-of-fame frame
constexpr std::uint8_t kRed = 4;         // wrong answers, the name prompt, even rows
constexpr std::uint8_t kOrange = 5;      // instruction line, success rate, clock
constexpr std::uint8_t kGreen = 6;       // good answers, odd rows
constexpr std::uint8_t kMidGreen = 7;    // card borders
constexpr std::uint8_t kBrown = 8;       // stroked and title shadows, menu buttons
constexpr std::uint8_t kNavy = 9;        // result panel
constexpr std::uint8_t kCyan = 10;       // result panel frame
constexpr std::uint8_t kRust = 11;       // smiley pupils
constexpr std::uint8_t kLightRed = 12;   // title, hall-of-fame heading
constexpr std::uint8_t kDarkRed = 13;    // smiley faces
constexpr std::uint8_t kYellow = 14;     // selection frame, button captions, names
constexpr std::uint8_t kWhite = 15;      // cursor, result texts
}  // namespace colour
