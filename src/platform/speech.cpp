// The sentences said when speech is on: handed to the device as they are.
#include "platform/platform.h"

void Speak(std::string_view utf8, bool interrupt, bool assertive) {
  platform_internal::CurrentDevice().Speak(utf8, interrupt, assertive);
}
