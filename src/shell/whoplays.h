// "Ki játszik?": with the class log on, the name of who plays the next board, asked on
// the name entry's panel with its keys, before the board is dealt.
#pragma once

#include "halloffame/table.h"
#include "speech/narrator.h"

// Asks for the name, starting from `name` (the last one typed in this run). Enter
// confirms it, an empty name too, and gives true with `name` set; Esc or a closed
// window give false and leave `name` as it was. With speech on, the narrator says the
// question and each key.
bool AskWhoPlays(PlayerName& name, Narrator* narrator = nullptr);
