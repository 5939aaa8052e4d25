// The program's end: the tick handler detached and the tone stopped before the device
// ends the process, also after a fatal I/O error.
#include <cstdlib>

#include "files/nametext.h"
#include "platform/platform.h"
#include "platform/tone.h"
#include "platform/wait.h"

using platform_internal::CurrentDevice;

void Halt(int exitCode) {
  platform_internal::DetachTickHandler();
  platform_internal::StopToneNow();
  CurrentDevice().Exit(exitCode);
  std::abort();  // a device's Exit never returns
}

void FatalIoError(std::int16_t error) {
  char line[64];
  JoinName(line, {"Runtime error ", DecimalText(static_cast<int>(error) & 0xFFFF, 3).View(),
                  " at 0000:0000.\n"});
  CurrentDevice().WriteConsole(line);
  Halt(error);
}
