// The one random generator of the game, seeded once from the clock at start-up.
#pragma once

#include <cstdint>

void Randomize();
// A uniform integer 0..n-1.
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
