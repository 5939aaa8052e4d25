// Graphics mode as the platform keeps it (InitGraph, GraphResult, CloseGraph,
// platform.h).
#pragma once

namespace platform_internal {

// No result pending, and the display closed.
void ResetGraphicsMode();

}  // namespace platform_internal
