// The device's display as the platform keeps it: whether it is open, and the frame
// handed to it whenever it changed (PresentIfChanged, platform.h).
#pragma once

namespace platform_internal {

// Opens the device's display; false when there is nothing to show the game on.
bool OpenDisplay();
void CloseDisplay();
bool DisplayOpen();
void ResetDisplay();

}  // namespace platform_internal
