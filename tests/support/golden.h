// Golden frames: the framebuffer's colour indices compared exactly with a recorded
// picture in tests/golden/<name>.pgm (binary PGM, one colour index per pixel). A
// missing picture is recorded and the test fails; a mismatch writes
// <name>.actual.pgm beside it. KALVORA_RECORD_GOLDEN=1 re-records them all.
#pragma once

#include <gtest/gtest.h>

::testing::AssertionResult MatchesGoldenFrame(const char* name);
