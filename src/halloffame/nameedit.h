// The name entry's editing rule: what one key does to the name typed so far.
#pragma once

#include <cstdint>

#include "halloffame/table.h"

enum class NameEdit : std::uint8_t {
  Nothing,         // a control key other than Backspace and Enter
  DropExtended,    // 0: the scan code that follows is read and dropped
  Append,          // a character from 32 up, while the name has room
  NoRoom,          // a character from 32 up on a full name: dropped
  Erase,           // Backspace: the last character goes
  NothingToErase,  // Backspace on an empty name
  Done,            // Enter
};

// What a key did, as the name entry tells whoever listens to it.
struct NameStep {
  PlayerName name;  // the name after the key
  NameEdit edit;
  std::uint8_t letter = 0;  // the character added (Append) or erased (Erase)
};

// The name after one key code; its bytes beyond the length are kept as they were.
NameStep NextName(const PlayerName& name, std::uint8_t key);
