// The device's display, and the frame handed to it whenever it changed.
#include "platform/display.h"

#include "platform/platform.h"

using platform_internal::CurrentDevice;

namespace {
bool displayOpen = false;
}  // namespace

bool platform_internal::OpenDisplay() {
  // A failed open leaves the flag as it was.
  if (!CurrentDevice().OpenDisplay()) return false;
  displayOpen = true;
  return true;
}

void platform_internal::CloseDisplay() {
  CurrentDevice().CloseDisplay();
  displayOpen = false;
}

bool platform_internal::DisplayOpen() { return displayOpen; }

// Only forgets that the display was open; unlike CloseDisplay, the device is not told.
void platform_internal::ResetDisplay() { displayOpen = false; }

void PresentIfChanged() {
  // The open test comes first: with the display closed, TakeFrameChanged is not called, so a
  // change is not used up unseen.
  if (!displayOpen || !TakeFrameChanged()) return;
  Rgb8 colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb6 c = IndexColour(static_cast<std::uint8_t>(i));
    colours[i] = {Expand6To8(c.r), Expand6To8(c.g), Expand6To8(c.b)};
  }
  CurrentDevice().Present(FrameBuffer(), colours);
}
