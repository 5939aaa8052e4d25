// The four figures of the score panel, as a value for whoever reads them out or keeps
// them.
#pragma once

#include <cstdint>

struct PanelFigures {
  std::int16_t good = 0;
  std::int16_t wrong = 0;
  std::int16_t percent = 0;  // 0 before the first answer, as the panel's label shows
  std::int16_t seconds = 0;
};
