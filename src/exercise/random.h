// The one random generator of the game, seeded once from the clock at start-up.
#pragma once

#include <cstdint>

// Seeds the generator from the clock.
void Randomize();
// Seeds it as Randomize does when the wall clock and the monotonic clock read these
// nanoseconds: the boards of a run whose clocks were known (a browser test's) dealt again.
void SeedRandomFromClocks(std::uint64_t wallNanos, std::uint64_t steadyNanos);
// Seeds it with a fixed number, for reproducible boards (tests, benchmarks).
void SeedRandom(std::uint64_t seed);
// A uniform integer 0..n-1; 0 when n < 1.
std::int16_t RandomInt(std::int16_t n);
// A uniform real in [0, 1).
double RandomReal();

// Tests replace the generator with a scripted source of draws (nullptr restores it).
struct RandomSource {
  virtual ~RandomSource() = default;
  virtual std::int16_t Int(std::int16_t n) = 0;
  virtual double Real() = 0;
};
void SetRandomSource(RandomSource* source);
