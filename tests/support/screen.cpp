#include "support/screen.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "gfx/bitmapfont.h"
#include "gfx/platform.h"
#include "halloffame/table.h"
#include "shell/shell.h"

bool LoadTestFont() {
  std::ifstream in(KALVORA_ASSETS_DIR "/MYFONT.DAT", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  if (bytes.size() < static_cast<std::size_t>(kFontBytes)) return false;
  std::memcpy(bitmapFont.bytes, bytes.data(), kFontBytes);
  return true;
}

bool StartTestScreen(HeadlessDevice& device) {
  PlatformReset();
  PlatformUseDevice(&device);
  lastKey = 0;
  ForgetHallOfFameFile();  // the test's table, not one left by an earlier run
  std::int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) return false;
  SetGamePalette();
  return LoadTestFont();
}

void StopTestScreen() {
  PlatformReset();
  PlatformUseDevice(nullptr);
}
