// The name entry on the result panel: the screen of the editing rule (nameedit.h).
#pragma once

#include <cstdint>

#include "halloffame/nameedit.h"
#include "halloffame/observer.h"
#include "halloffame/table.h"

struct EnteredName {
  PlayerName name;
  std::uint8_t lastKey;  // the last key code read: Enter, or Esc for a closed window
};

// Reads a name on the result panel, until Enter or a closed window. The typing starts
// from an empty name over the character bytes of `over`; what is not typed over stays
// behind the name, as a table keeps it. With a start name (the class log's "Ki
// játszik?"), the typing starts from it instead, shown as if typed. The observer is told
// each key.
EnteredName EnterName(const PlayerName& over, const PlayerName* start = nullptr,
                      HallOfFameObserver* observer = nullptr);

// The keys of a name typed into the name entry's cells, from `name` as it stands
// (drawn in yellow first), until Enter or a closed window, and with escLeaves Esc too.
// Gives the last key code read. The observer is told what each key did.
std::uint8_t ReadName(PlayerName& name, bool escLeaves, HallOfFameObserver* observer = nullptr);
