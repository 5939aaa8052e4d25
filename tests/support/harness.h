// Shared test fixtures: a fresh platform in graphics mode on a headless device, and
// what the program prints when it ends normally. The fixtures that benchmarks and fuzz
// targets share too are in screen.h, files.h and play.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/headless_device.h"
#include "support/screen.h"

// A fresh platform in graphics mode with the game's palette and font, drawing for a
// headless device. Tests of single screens and operations derive from it.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::uint8_t Pixel(int x, int y) const;
  // Number of pixels of colour c in the inclusive rectangle.
  int CountColour(int x1, int y1, int x2, int y2, std::uint8_t c) const;
  HeadlessDevice device;
};

// What the program prints on the console when it ends normally.
extern const std::string kExpectedBanner;

// Two runs that should look and sound alike: the same frames, the same tones (pitch,
// start and length). Names the first difference and how many there are.
::testing::AssertionResult SameFrames(const std::vector<std::vector<std::uint8_t>>& a,
                                      const std::vector<std::vector<std::uint8_t>>& b);
::testing::AssertionResult SameTones(const std::vector<ToneRecord>& a,
                                     const std::vector<ToneRecord>& b);
