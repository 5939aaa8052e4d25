// A small PCG generator (32-bit output, 64-bit state): fast, well mixed, and one
// instance serves every draw of the game.
#include "exercise/random.h"

#include <chrono>

namespace {

struct Pcg32 {
  std::uint64_t state = 0x853C49E6748FEA9Bull;
  std::uint64_t increment = 0xDA3E39CB94B95BDBull;

  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ull + increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
  }

  void Seed(std::uint64_t seed, std::uint64_t stream) {
    state = 0;
    increment = (stream << 1) | 1;
    Next();
    state += seed;
    Next();
  }
};

Pcg32 generator;
RandomSource* scripted = nullptr;

}  // namespace

void Randomize() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto steady = std::chrono::steady_clock::now().time_since_epoch();
  SeedRandomFromClocks(
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
      static_cast<std::uint64_t>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count()));
}

void SeedRandomFromClocks(std::uint64_t wallNanos, std::uint64_t steadyNanos) {
  generator.Seed(wallNanos, steadyNanos);
}

void SeedRandom(std::uint64_t seed) { generator.Seed(seed, 0x5851F42D4C957F2Dull); }

std::int16_t RandomInt(std::int16_t n) {
  if (scripted) return scripted->Int(n);
  if (n < 1) return 0;
  // Multiply-and-shift with rejection of the few low values that would bias it.
  const auto range = static_cast<std::uint32_t>(n);
  const std::uint32_t threshold = (0u - range) % range;
  for (;;) {
    const std::uint64_t product = static_cast<std::uint64_t>(generator.Next()) * range;
    if (static_cast<std::uint32_t>(product) >= threshold) {
      return static_cast<std::int16_t>(product >> 32);
    }
  }
}

double RandomReal() {
  if (scripted) return scripted->Real();
  // 53 random bits make every double of the form k / 2^53.
  const std::uint64_t high = generator.Next() >> 5;
  const std::uint64_t low = generator.Next() >> 6;
  return static_cast<double>((high << 26) | low) * 0x1.0p-53;
}

void SetRandomSource(RandomSource* source) { scripted = source; }
