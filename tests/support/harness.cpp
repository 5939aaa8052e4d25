#include "support/harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "gfx/bitmapfont.h"
#include "gfx/platform.h"
#include "shell/shell.h"
#include "support/screen.h"

ScopedTempDir::ScopedTempDir() {
  char pattern[] = "/tmp/kalvora-test-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (!made) std::abort();
  path_ = made;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) std::abort();
  previous_ = cwd;
  if (::chdir(path_.c_str()) != 0) std::abort();
}

ScopedTempDir::~ScopedTempDir() {
  if (::chdir(previous_.c_str()) != 0) std::abort();
  // Tests may leave read-only files and folders behind them.
  const std::string command = "chmod -R u+rwx '" + path_ + "' && rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0) std::abort();
}

std::string AssetPath(const char* name) { return std::string(KALVORA_ASSETS_DIR) + "/" + name; }

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void CopyFontHere() { WriteFileBytes("MYFONT.DAT", ReadFileBytes(AssetPath("MYFONT.DAT"))); }

void GraphicsTest::SetUp() { ASSERT_TRUE(StartTestScreen(device)); }

void GraphicsTest::TearDown() { StopTestScreen(); }

std::uint8_t GraphicsTest::Pixel(int x, int y) const { return FrameBuffer()[y * kScreenWidth + x]; }

int GraphicsTest::CountColour(int x1, int y1, int x2, int y2, std::uint8_t c) const {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == c;
  return n;
}

const std::string kExpectedBanner =
    "\n"
    "   Kalvora 2 - algebrai kifejezések (v.1999.4.22)\n"
    "   ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
    "   Újraírták a Kalvora 2 fejlesztői, 2026\n"
    "\n";

int RunWholeProgram(HeadlessDevice& device) {
  PlatformReset();
  PlatformUseDevice(&device);
  lastKey = 0;
  int code = -1;
  try {
    RunProgram();
  } catch (const HeadlessExit& exit) {
    code = exit.code;
  }
  PlatformReset();
  PlatformUseDevice(nullptr);
  return code;
}
