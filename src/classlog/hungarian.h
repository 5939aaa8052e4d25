// Hungarian alphabetical order of names: a á b c cs d dz dzs e é f g gy h i í j k l ly
// m n ny o ó ö ő p q r s sz t ty u ú ü ű v w x y z zs. A long vowel orders as its
// short one and only a tie puts it after ("Ábel" before "Adrienn"); a double letter is
// one letter ("Czakó" before "Csaba"), a doubled one twice ("ssz" is sz sz); then
// lower case before upper case. Our own table: ICU's collator would outweigh the game
// in its static Windows build.
#pragma once

#include <string_view>

namespace classlog {

// Negative, 0 or positive as a orders before, with or after b. Only equal texts give 0.
int HungarianCompare(std::string_view a, std::string_view b);

inline bool HungarianLess(std::string_view a, std::string_view b) {
  return HungarianCompare(a, b) < 0;
}

}  // namespace classlog
