// Graphics mode on the device, and the frame handed to it whenever it changed.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/pointer.h"

using platform_internal::CurrentDevice;

namespace {
std::int16_t graphResult = grOk;
bool graphicsOn = false;
}  // namespace

void platform_internal::ResetGraphicsMode() {
  graphResult = grOk;
  graphicsOn = false;
}

std::int16_t RegisterBGIdriver() { return 0; }
std::int16_t RegisterBGIfont() { return 0; }

// When the display does not open, driver and mode keep the caller's values and graphics stays off;
// the caller learns of it from GraphResult. On success the frame, palette and drawing style start
// afresh.
void InitGraph(std::int16_t& driver, std::int16_t& mode, const char* /*path*/) {
  if (!CurrentDevice().OpenDisplay()) {
    graphResult = grNotDetected;
    return;
  }
  driver = VGA;
  mode = VGAHi;
  graphicsOn = true;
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
  if (!graphicsOn) return;
  platform_internal::StopToneNow();
  CurrentDevice().CloseDisplay();
  graphicsOn = false;
}

void ClearDevice() {
  ClearFrame();
  WithdrawPointerAreas();  // nothing left on the screen to point at
}

void PresentIfChanged() {
  // With graphics off the test stops before TakeFrameChanged, so the change is not taken until
  // there is a display to show it.
  if (!graphicsOn || !TakeFrameChanged()) return;
  Rgb8 colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb6 c = IndexColour(static_cast<std::uint8_t>(i));
    colours[i] = {Expand6To8(c.r), Expand6To8(c.g), Expand6To8(c.b)};
  }
  CurrentDevice().Present(FrameBuffer(), colours);
}
