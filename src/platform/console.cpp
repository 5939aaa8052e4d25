// The text console: the game's code-page lines, printed as UTF-8 by the device.
#include "gfx/text/codepage.h"
#include "platform/platform.h"

void WriteLine(TextView text) {
  if (PendingIoStatus() != 0) return;
  platform_internal::CurrentDevice().WriteConsole(codepage::ToUtf8(text.chars, text.length) + "\n");
}
