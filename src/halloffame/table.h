// The record of the hall of fame: one result, the table of the ten best, the default
// table and the 250 bytes a table is stored as. No file and no state of the run.
#pragma once

#include <cstdint>

#include "gfx/text/countedstring.h"

constexpr int kMaxNameLength = 20;
constexpr int kPlaces = 10;

using PlayerName = CountedString<kMaxNameLength>;

struct ScoreEntry {
  PlayerName playerName;
  std::int16_t successPercent = 0;
  std::int16_t elapsedSeconds = 0;
};

// Places 1..10 are entries[0..9]; place 1 is the best result.
struct HallOfFame {
  ScoreEntry entries[kPlaces];
};

// The stored table: the ten records in place order, 25 bytes each, integers
// little-endian.
constexpr int kRecordBytes = 25;
constexpr int kFileBytes = kPlaces * kRecordBytes;

// Every place "ismeretlen", 0 percent, 999 seconds, zeros behind the name.
HallOfFame DefaultHallOfFame();
void EncodeHallOfFame(const HallOfFame& table, std::uint8_t (&bytes)[kFileBytes]);
// A name longer than 20 characters is cut to 20.
void DecodeHallOfFame(const std::uint8_t (&bytes)[kFileBytes], HallOfFame& table);
