// The list screen of the hall of fame.
#pragma once

// Draws the ten places and waits for one key.
void ShowHallOfFame();
