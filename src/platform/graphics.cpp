// Graphics mode: entered on the device's display, left with the tone stopped.
#include "platform/graphics.h"

#include "platform/display.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/tone.h"

namespace {
std::int16_t graphResult = grOk;
}  // namespace

void platform_internal::ResetGraphicsMode() {
  graphResult = grOk;
  ResetDisplay();
}

std::int16_t RegisterBGIdriver() { return 0; }
std::int16_t RegisterBGIfont() { return 0; }

void InitGraph(std::int16_t& driver, std::int16_t& mode, const char* /*path*/) {
  if (!platform_internal::OpenDisplay()) {
    graphResult = grNotDetected;
    return;
  }
  driver = VGA;
  mode = VGAHi;
  graphResult = grOk;
  ClearDevice();
  ResetPalette();
  ResetDrawingStyle();
}

// Reading the result clears it, so a second call gives grOk; keep the value if it is needed twice.
std::int16_t GraphResult() {
  const std::int16_t result = graphResult;
  graphResult = grOk;
  return result;
}

void CloseGraph() {
  if (!platform_internal::DisplayOpen()) return;
  platform_internal::StopToneNow();
  platform_internal::CloseDisplay();
}

void ClearDevice() {
  ClearFrame();
  WithdrawPointerAreas();  // nothing left on the screen to point at
}
