// The hall of fame: the ten best results, their file, the ranking of a new result,
// the name entry and the list screen.
#pragma once

#include <cstdint>

#include "gfx/text/countedstring.h"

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
// From then on the run shares the file with every other copy that plays on it.
void LoadHallOfFame();
// Reads the file again, as other copies may have saved meanwhile: the table becomes
// what they left with this run's own new results inserted. A missing or damaged file
// leaves the table as it is.
void RefreshHallOfFame();
// Writes this run's new results into the file as it stands now, under the lock, by
// the ranking rule; a run that added nothing leaves the file alone. Silent failures.
void SaveHallOfFame();
// The table is no longer bound to a file: a screen test's table stays its own.
void ForgetHallOfFameFile();

// When the table is written: at the end of the run, or also as soon as a name has been
// entered (a browser tab is closed, never left with Esc). Set by the program's entry.
enum class SavePolicy : std::uint8_t { AtShutdown, AfterEveryNameEntry };
void SetSavePolicy(SavePolicy policy);
// A name has just been entered at the place: the result is kept for the next save.
void NameEntered(std::int16_t place);
