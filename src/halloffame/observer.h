// What whoever watches the hall of fame's screens is told: the keys of the name entry
// and the list. Every event does nothing unless a watcher overrides it.
#pragma once

#include "halloffame/nameedit.h"
#include "halloffame/table.h"

class HallOfFameObserver {
 public:
  virtual ~HallOfFameObserver() = default;
  // A key of the name entry and what it did to the name.
  virtual void NameKey(const NameStep& /*step*/) {}
  // The list is on the screen.
  virtual void ListShown(const HallOfFame& /*table*/) {}
};
