// The picture the game draws: 640 x 480 pixels, each one of 16 colour indices, and
// the 8-bit colour that a device shows for an index.
#pragma once

#include <cstdint>

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

struct Rgb8 {
  std::uint8_t r, g, b;
};
