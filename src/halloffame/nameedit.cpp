/*
 * Works out what one key code does to a typed name, on a copy and without drawing, so the caller
 * shows the edit and takes over the name.
 */
#include "halloffame/nameedit.h"

#include "platform/keys.h"

namespace {
constexpr std::uint8_t kFirstPrintable = 32;
}

NameStep NextName(const PlayerName& name, std::uint8_t key) {
  NameStep step{name, NameEdit::Nothing};
  if (key == kKeyExtended) {
    step.edit = NameEdit::DropExtended;
  } else if (key >= kFirstPrintable) {
    step.edit = name.length < kMaxNameLength ? NameEdit::Append : NameEdit::NoRoom;
    if (step.edit == NameEdit::Append) {
      step.name.Append(key);
      step.letter = key;
    }
  } else if (key == kKeyBackspace) {
    step.edit = name.length > 0 ? NameEdit::Erase : NameEdit::NothingToErase;
    // From length 3 this reads chars[2] and leaves length 2.
    if (step.edit == NameEdit::Erase) step.letter = name.chars[--step.name.length];
  } else if (key == kKeyEnter) {
    step.edit = NameEdit::Done;
  }
  return step;
}
