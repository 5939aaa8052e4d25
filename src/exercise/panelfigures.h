// The figures of the score panel, as a value for whoever reads them out or keeps them:
// a timed board shows the seconds, a practice board the hints in their place.
#pragma once

#include <cstdint>

struct PanelFigures {
  std::int16_t good = 0;
  std::int16_t wrong = 0;
  std::int16_t percent = 0;  // 0 before the first answer, as the panel's label shows
  std::int16_t seconds = 0;  // counted on a practice board too, though not shown
  std::int16_t hints = 0;    // F3 on a practice board; 0 on a timed one
};
