// The table of pointer areas the current screen offers.
#include "platform/pointer.h"

#include <algorithm>

#include "gfx/screen.h"

namespace {

// Only the first areaCount entries are live; those above are leftovers that nothing reads.
PointerArea areas[kMaxPointerAreas];
int areaCount = 0;

}  // namespace

void OfferPointerArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      const std::uint8_t* keys, int count) {
  if (areaCount == kMaxPointerAreas) return;
  PointerArea& area = areas[areaCount++];
  area = {x1, y1, x2, y2, 0, {}};
  // A negative count becomes 0, so nothing is copied, and 20 becomes 16.
  area.count = static_cast<std::uint8_t>(std::clamp(count, 0, kMaxPointerKeys));
  // The keys are copied because OfferWholeScreen passes the address of its own parameter, which is
  // gone once it returns.
  std::copy(keys, keys + area.count, area.keys);
}

void OfferWholeScreen(std::uint8_t key) {
  OfferPointerArea(0, 0, kScreenWidth - 1, kScreenHeight - 1, &key, 1);
}

void WithdrawPointerAreas() { areaCount = 0; }

const PointerArea* PointerAreaAt(int x, int y) {
  // Searching from the newest entry down lets the area offered last win an overlap.
  for (int i = areaCount - 1; i >= 0; --i) {
    const PointerArea& a = areas[i];
    if (x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2) return &a;
  }
  return nullptr;
}
