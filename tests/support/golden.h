// Golden frames: a frame's colour indices compared exactly with a recorded picture in
// tests/golden/<name>.pgm (binary PGM, one colour index per pixel). A missing picture
// is recorded and the test fails; a mismatch writes the frame as <name>.actual.pgm and
// a difference image <name>.diff.pgm beside it (the recorded picture dimmed, every
// differing pixel white). KALVORA_RECORD_GOLDEN=1 re-records them all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

// The frame given, or else the framebuffer.
::testing::AssertionResult MatchesGoldenFrame(const char* name,
                                              const std::uint8_t* frame = nullptr);
