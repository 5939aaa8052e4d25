/*
 * Prepares the platform around a device and takes it down again, for a single screen or for a
 * whole program run, whose end arrives as an exception and leaves as a return value.
 */
#include "support/screen.h"

#include <cstring>
#include <vector>

#include "gfx/text/bitmapfont.h"
#include "halloffame/store.h"
#include "halloffame/table.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/files.h"

bool LoadTestFont() {
  // Read once: fuzz targets start a fresh screen for every input.
  static const std::vector<std::uint8_t> bytes = ReadFileBytes(AssetPath("MYFONT.DAT"));
  // An unreadable file gives no bytes and stops here, before a copy that needs kFontBytes of them.
  if (bytes.size() < static_cast<std::size_t>(kFontBytes)) return false;
  std::memcpy(bitmapFont.bytes, bytes.data(), kFontBytes);
  return true;
}

void StartTestPlatform(Device& device) {
  PlatformReset();
  PlatformUseDevice(&device);
  ForgetHallOfFameFile();  // the test's table, not one left by an earlier run
}

bool StartTestScreen(HeadlessDevice& device) {
  StartTestPlatform(device);
  std::int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) return false;
  SetGamePalette();
  return LoadTestFont();
}

void StopTestScreen() {
  PlatformReset();
  // The device belongs to the caller and may be destroyed next, so the platform must not keep its
  // pointer.
  PlatformUseDevice(nullptr);
}

int RunWholeProgram(Device& device, const ProgramOptions& options) {
  StartTestPlatform(device);
  // Stays -1 when RunProgram returns without the device's Exit being called.
  int code = -1;
  try {
    RunProgram(options);
  } catch (const HeadlessExit& exit) {
    code = exit.code;
  }
  StopTestScreen();
  return code;
}
