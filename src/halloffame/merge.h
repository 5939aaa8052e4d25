// The rule by which many running copies keep one table: a save takes the file as it
// stands and inserts into it, by the ranking rule, the results this run added that the
// file does not hold yet. Pure functions, so the rule is tested as a table of cases.
#pragma once

#include <cstddef>
#include <cstdint>

#include "halloffame/table.h"

// The named results of this run that have not reached the file, best first, equal
// ones in the order they came. Ten are enough: a result worse than ten others of this
// run can never stand in a table of ten.
struct AddedResults {
  ScoreEntry entries[kPlaces];
  int count = 0;
};

// Keeps a named result until a save has written it.
void AddResult(AddedResults& added, const ScoreEntry& entry);

// The table with each added result inserted as the ranking inserts a new one (an
// equal result below the one it equals), whole entry with its name.
HallOfFame MergeResults(const HallOfFame& table, const AddedResults& added);

// The file as a save or a re-read finds it.
enum class FileState : std::uint8_t {
  Missing,  // no such file: removed meanwhile
  Whole,    // at least 250 bytes; only the first 250 count
  Damaged,  // shorter than a table, or the read failed
};

struct FileReading {
  FileState state = FileState::Missing;
  HallOfFame table;  // for a whole file
};

// What the bytes read from an existing file hold: a whole table in their first 250,
// or a damaged file when there are fewer.
FileReading ReadingOf(const std::uint8_t* bytes, std::size_t size);

struct SavePlan {
  bool write = false;
  HallOfFame table;
};

// What a save writes. Nothing when this run added nothing: the file stays as others
// left it. A missing file was removed on purpose (a new class starts afresh), so the
// added results go into the default table; a damaged one lost the class's table, and
// the best copy of it is the one this run read last.
SavePlan PlanSave(const FileReading& file, const HallOfFame& lastRead, const AddedResults& added);
