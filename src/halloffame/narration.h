// The hall of fame's events, for whoever tells them to a player who cannot see the
// screen. Nothing listens unless the program installs a listener (speech on).
#pragma once

#include <cstdint>

#include "halloffame/nameedit.h"
#include "halloffame/table.h"

class HallOfFameNarration {
 public:
  virtual ~HallOfFameNarration() = default;
  // A key of the name entry and what it did to the name.
  virtual void NameKey(const NameStep& step) = 0;
  // The list is on the screen.
  virtual void ListShown(const HallOfFame& table) = 0;
  // The class log asks who plays, the name typed before filled in.
  virtual void WhoPlaysShown(const PlayerName& start) = 0;
};

// The installed listener, or nullptr (the default).
HallOfFameNarration* HallOfFameNarrator();
void SetHallOfFameNarrator(HallOfFameNarration* narration);
