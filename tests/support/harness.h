// Shared test fixtures: a fresh platform on a headless device, a temporary current
// folder, the real bitmap font, and a way to run the whole program in-process.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/headless_device.h"
#include "support/screen.h"

// A fresh temporary folder, made the current directory for the object's lifetime.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// The committed MYFONT.DAT.
std::string AssetPath(const char* name);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Copies assets/MYFONT.DAT into the current directory.
void CopyFontHere();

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

// Runs the whole program (start-up, menu, shutdown) on the device, in the current
// directory, from a fresh platform; gives the exit code.
int RunWholeProgram(HeadlessDevice& device);
