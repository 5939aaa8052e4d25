/*
 * Holds one listener pointer that it never frees; null means nobody listens.
 */
#include "halloffame/narration.h"

namespace {
HallOfFameNarration* installed = nullptr;
}

HallOfFameNarration* HallOfFameNarrator() { return installed; }
void SetHallOfFameNarrator(HallOfFameNarration* narration) { installed = narration; }
