// The hall of fame of this run and its file "kalvo2.dat", which every copy of the
// program that plays in the folder shares: loaded at start-up, read again before it is
// shown, and saved under a lock by the merge rule.
#pragma once

#include <cstdint>

#include "halloffame/table.h"

constexpr const char* kHallOfFameFile = "kalvo2.dat";

// The table the screens show and rank against.
extern HallOfFame hallOfFame;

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

// A named result of this run: it takes its place in the table by the ranking, whole
// entry with the bytes behind its name, and is kept for the next save (made at once
// under AfterEveryNameEntry). Gives the place, 1..10, or 0 when it does not enter the
// table, and is then not kept.
std::int16_t RecordResult(const ScoreEntry& entry);
