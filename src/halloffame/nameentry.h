// The name entry on the result panel: a pure editing rule and the screen that uses it.
#pragma once

#include <cstdint>

#include "halloffame/table.h"

enum class NameEdit : std::uint8_t {
  Nothing,       // a control key, a full name, or Backspace on an empty one
  DropExtended,  // 0: the scan code that follows is read and dropped
  Append,        // a character from 32 up, while the name has room
  Erase,         // Backspace: the last character goes
  Done,          // Enter
};

struct NameStep {
  PlayerName name;
  NameEdit edit;
};

// The name after one key code; its bytes beyond the length are kept as they were.
NameStep NextName(const PlayerName& name, std::uint8_t key);

struct EnteredName {
  PlayerName name;
  std::uint8_t lastKey;  // the last key code read: Enter, or Esc for a closed window
};

// Reads a name on the result panel, until Enter or a closed window. The typing starts
// from an empty name over the character bytes of `over`; what is not typed over stays
// behind the name, as a table keeps it. With a start name (the class log's "Ki
// játszik?"), the typing starts from it instead, shown as if typed.
EnteredName EnterName(const PlayerName& over, const PlayerName* start = nullptr);

// The keys of a name typed into the name entry's cells, from `name` as it stands
// (drawn in yellow first), until Enter or a closed window, and with escLeaves Esc too.
// Gives the last key code read.
std::uint8_t ReadName(PlayerName& name, bool escLeaves);
