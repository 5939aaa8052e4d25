// Screen areas that a click or a tap turns into keys. Each screen offers the areas it
// draws (its buttons, its cards) with the keys that do what the area shows; a device
// only tells where the player pointed, in game pixels. The game itself still reads
// keys alone.
#pragma once

#include <cstdint>

constexpr int kMaxPointerKeys = 16;
constexpr int kMaxPointerAreas = 24;

struct PointerArea {
  std::int16_t x1, y1, x2, y2;  // both corners included
  std::uint8_t count;
  std::uint8_t keys[kMaxPointerKeys];  // codes as ReadKey gives them
};

// Offers an area; a later area lies over an earlier one where they overlap. Keys
// beyond kMaxPointerKeys, and areas beyond kMaxPointerAreas, are not taken.
void OfferPointerArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      const std::uint8_t* keys, int count);
// The whole screen as one area: for a screen that waits for any key.
void OfferWholeScreen(std::uint8_t key);
// No area answers any more. ClearDevice does this too: what was drawn is gone.
void WithdrawPointerAreas();
// The area that a point falls in now, or nullptr.
const PointerArea* PointerAreaAt(int x, int y);
