#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/platform.h"

namespace {

std::string GoldenPath(const char* name, const char* suffix) {
  return std::string(KALVORA_SOURCE_DIR) + "/tests/golden/" + name + suffix;
}

void WritePgm(const std::string& path, const std::uint8_t* pixels) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P5\n" << kScreenWidth << " " << kScreenHeight << "\n15\n";
  out.write(reinterpret_cast<const char*>(pixels), kScreenWidth * kScreenHeight);
}

bool ReadPgm(const std::string& path, std::vector<std::uint8_t>& pixels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  if (magic != "P5" || w != kScreenWidth || h != kScreenHeight) return false;
  pixels.resize(static_cast<std::size_t>(w) * h);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(in);
}

}  // namespace

::testing::AssertionResult MatchesGoldenFrame(const char* name) {
  const std::uint8_t* frame = FrameBuffer();
  const std::string path = GoldenPath(name, ".pgm");
  const char* record = std::getenv("KALVORA_RECORD_GOLDEN");
  std::vector<std::uint8_t> golden;
  if ((record && std::string(record) == "1") || !ReadPgm(path, golden)) {
    WritePgm(path, frame);
    return ::testing::AssertionFailure() << "recorded " << path << "; check it and run again";
  }
  int differing = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    if (golden[static_cast<std::size_t>(i)] == frame[i]) continue;
    if (differing++ == 0) {
      firstX = i % kScreenWidth;
      firstY = i / kScreenWidth;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  WritePgm(GoldenPath(name, ".actual.pgm"), frame);
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << path << ", the first at (" << firstX << ", "
         << firstY << "); the frame is in " << name << ".actual.pgm";
}
