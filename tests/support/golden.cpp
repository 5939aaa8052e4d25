/*
 * Compares a frame byte by byte with a picture stored under the source tree, and writes pictures
 * when there is nothing to compare with or the two differ. MatchesGoldenFrame builds the paths,
 * loads the expected picture through ReadPgm and saves through WritePgm, so the reader only has to
 * cope with the plain header the writer produces.
 */
#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr int kPixels = kScreenWidth * kScreenHeight;

std::string GoldenPath(const char* name, const char* suffix) {
  return std::string(KALVORA_SOURCE_DIR) + "/tests/golden/" + name + suffix;
}

void WritePgm(const std::string& path, const std::uint8_t* pixels, int maxValue) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P5\n" << kScreenWidth << " " << kScreenHeight << "\n" << maxValue << "\n";
  out.write(reinterpret_cast<const char*>(pixels), kPixels);
}

bool ReadPgm(const std::string& path, std::vector<std::uint8_t>& pixels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  // Skips the one newline after the maximum value; otherwise it would count as the first pixel and
  // shift the rest by one.
  in.get();
  if (magic != "P5" || w != kScreenWidth || h != kScreenHeight) return false;
  pixels.resize(static_cast<std::size_t>(w) * h);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  // A file with too few pixels sets the fail state, so a truncated picture counts as unreadable.
  return static_cast<bool>(in);
}

}  // namespace

::testing::AssertionResult MatchesGoldenFrame(const char* name, const std::uint8_t* frame) {
  if (!frame) frame = FrameBuffer();
  const std::string path = GoldenPath(name, ".pgm");
  const char* record = std::getenv("KALVORA_RECORD_GOLDEN");
  std::vector<std::uint8_t> golden;
  // A picture that is cut short or of another size is recorded anew too, not just a missing one.
  // Past this point golden holds exactly kPixels bytes, which the loop below relies on.
  if ((record && std::string(record) == "1") || !ReadPgm(path, golden)) {
    WritePgm(path, frame, 15);
    return ::testing::AssertionFailure() << "recorded " << path << "; check it and run again";
  }
  int differing = 0, firstX = -1, firstY = -1;
  std::vector<std::uint8_t> diff(kPixels);
  for (int i = 0; i < kPixels; ++i) {
    const std::uint8_t expected = golden[static_cast<std::size_t>(i)];
    // Index 15 becomes 60, still far darker than the 255 that marks a difference.
    diff[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(expected * 4);
    if (expected == frame[i]) continue;
    diff[static_cast<std::size_t>(i)] = 255;
    if (differing++ == 0) {
      firstX = i % kScreenWidth;
      firstY = i / kScreenWidth;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  WritePgm(GoldenPath(name, ".actual.pgm"), frame, 15);
  WritePgm(GoldenPath(name, ".diff.pgm"), diff.data(), 255);
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << path << ", the first at (" << firstX << ", "
         << firstY << "); the frame is in " << name << ".actual.pgm, the differences in " << name
         << ".diff.pgm";
}
