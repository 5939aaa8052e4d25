// Playing the exercise from a script: boards from a seed, the pairs of a dealt board,
// the keys that pick cells, and "play these picks once the board is dealt" for runs
// of the whole program. For tests, benchmarks and fuzz targets.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "exercise/card.h"
#include "exercise/pickrule.h"
#include "exercise/practiceboard.h"
#include "exercise/random.h"
#include "support/headless_device.h"

// How tests print a cell.
inline void PrintTo(const Cell& cell, std::ostream* out) {
  *out << "(" << cell.column << ", " << cell.row << ")";
}

// Draws from a seeded generator of the caller's own: the same seed gives the same
// boards, whatever the program seeds its own generator with.
class SeededDraws : public RandomSource {
 public:
  explicit SeededDraws(unsigned seed) : random_(seed) {}
  std::int16_t Int(std::int16_t n) override;
  double Real() override;

 private:
  std::mt19937 random_;
};

// Installs a random source for the lifetime of the object.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(RandomSource* source) { SetRandomSource(source); }
  ~ScopedRandomSource() { SetRandomSource(nullptr); }
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

// The two cells of each kind of the board, in the order the kinds first appear
// column by column. A dealt board has eight.
using Pairs = std::vector<std::pair<Cell, Cell>>;
Pairs PairsOf(const Board& board);

// The two cells of each pair of a practice board, pair 0 first, form 1 first; empty
// unless every pair lies on exactly two cells.
Pairs PracticePairsOf(const PracticeBoard& practice);

// Key codes that move the cursor from one cell to another with arrow keys.
void AppendMoves(std::vector<std::uint8_t>& keys, Cell& cursor, Cell to);
// Moves to a cell and picks it with Enter.
void AppendPick(std::vector<std::uint8_t>& keys, Cell& cursor, Cell to);
// Picks the cells in turn.
void AppendPicks(std::vector<std::uint8_t>& keys, Cell& cursor, std::initializer_list<Cell> cells);
// Finds every pair in turn, first card then second.
void AppendEveryPair(std::vector<std::uint8_t>& keys, Cell& cursor, const Pairs& pairs);
// Adds the codes to the script, all due at once.
void ScriptKeys(HeadlessDevice& device, const std::vector<std::uint8_t>& keys);
// Adds the codes to the script one every gapMs, an extended key with its scan code as
// one.
void ScriptKeys(HeadlessDevice& device, const std::vector<std::uint8_t>& keys, std::uint32_t gapMs);

// The keys a player types on a dealt board, from the cursor at the top left.
using PickPlan = std::function<std::vector<std::uint8_t>(const Pairs& pairs)>;
// Every pair in turn.
std::vector<std::uint8_t> EveryPair(const Pairs& pairs);
// A wrong pick (the first cards of the first two pairs), then every pair.
std::vector<std::uint8_t> WrongPickThenEveryPair(const Pairs& pairs);

// Once an exercise's board is dealt (the first time the program waits with eight pairs
// on the board), scripts the plan's keys, one every gapMs (an extended key with its
// scan code as one), and then what `after` adds. It takes the device's onWait.
void PlayWhenDealt(HeadlessDevice& device, PickPlan plan, std::uint32_t gapMs,
                   std::function<void(HeadlessDevice&)> after = nullptr);
// The same for a practice board, whose pairs are those it keeps (a kind may give more
// than one): dealt is the first wait with all 16 card texts built.
void PlayPracticeWhenDealt(HeadlessDevice& device, PickPlan plan, std::uint32_t gapMs,
                           std::function<void(HeadlessDevice&)> after = nullptr);
