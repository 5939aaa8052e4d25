// The speaker's tone as the platform keeps it (Sound, NoSound and Delay, platform.h).
#pragma once

namespace platform_internal {

// Stops the tone at the end of the Delay that timed it, or now.
void StopToneNow();

}  // namespace platform_internal
