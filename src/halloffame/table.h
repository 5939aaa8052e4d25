// The hall of fame: the ten best results, their file, the ranking of a new result,
// the name entry and the list screen.
#pragma once

#include <cstdint>

#include "gfx/countedstring.h"

constexpr int kMaxNameLength = 20;
constexpr int kPlaces = 10;

struct ScoreEntry {
  CountedString<kMaxNameLength> playerName;
  std::int16_t successPercent = 0;
  std::int16_t elapsedSeconds = 0;
};

// Places 1..10 are entries[0..9]; place 1 is the best result.
struct HallOfFame {
  ScoreEntry entries[kPlaces];
};

extern HallOfFame hallOfFame;

// The file: the ten records in place order, 25 bytes each, integers little-endian.
constexpr const char* kHallOfFameFile = "kalvo2.dat";
constexpr int kRecordBytes = 25;
constexpr int kFileBytes = kPlaces * kRecordBytes;

// Every place "ismeretlen", 0 percent, 999 seconds, zeros behind the name.
HallOfFame DefaultHallOfFame();
void EncodeHallOfFame(const HallOfFame& table, std::uint8_t (&bytes)[kFileBytes]);
// A name longer than 20 characters is cut to 20.
void DecodeHallOfFame(const std::uint8_t (&bytes)[kFileBytes], HallOfFame& table);

// Reads the table at start-up, or uses the default table and creates the file with it.
void LoadHallOfFame();
// Writes the table at the end; its failures are silent.
void SaveHallOfFame();

struct Result {
  std::int16_t percent;
  std::int16_t seconds;
};
bool IsBetterResult(Result a, Result b);
// Whether a result enters the table: better than place 10.
bool QualifiesForHallOfFame(Result r);
// Makes room for a qualifying result and gives its place, 1..10.
std::int16_t InsertResult(std::int16_t percent, std::int16_t seconds);
// Reads the name of the entry at place k on the result panel.
void EnterName(std::int16_t place);
// The list screen; waits for one key.
void ShowHallOfFame();
