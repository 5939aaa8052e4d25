// The text console, the sentences said when speech is on, and the program's end.
#include <cstdio>
#include <cstdlib>

#include "gfx/text/codepage.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/tone.h"
#include "platform/wait.h"

using platform_internal::CurrentDevice;

void Speak(std::string_view utf8, bool interrupt, bool assertive) {
  CurrentDevice().Speak(utf8, interrupt, assertive);
}

void WriteLine(TextView text) {
  if (PendingIoStatus() != 0) return;
  CurrentDevice().WriteConsole(codepage::ToUtf8(text.chars, text.length) + "\n");
}

void Halt(int exitCode) {
  platform_internal::DetachTickHandler();
  platform_internal::StopToneNow();
  CurrentDevice().Exit(exitCode);
  std::abort();  // a device's Exit never returns
}

void FatalIoError(std::int16_t error) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at 0000:0000.\n",
                static_cast<int>(error) & 0xFFFF);
  CurrentDevice().WriteConsole(line);
  Halt(error);
}
