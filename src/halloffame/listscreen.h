// The list screen of the hall of fame.
#pragma once

#include "halloffame/observer.h"

// Draws the ten places, tells the observer, and waits for one key.
void ShowHallOfFame(HallOfFameObserver* observer = nullptr);
