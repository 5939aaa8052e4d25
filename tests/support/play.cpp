/*
 * Turns a dealt board into the key codes that play it and queues them in the device's script. The
 * pair finders read the board, a plan builds cursor moves and Enter presses from the pairs, and
 * ScriptKeys hands them over. The Append functions pass along one key list and one cursor, which
 * has to match the program's own. In whole-program runs this happens inside onWait, as the pairs
 * are unknown until the board is dealt.
 */
#include "support/play.h"

namespace {
// The codes as the keyboard gives them, written out rather than taken from the game.
constexpr std::uint8_t kExtended = 0, kEnter = 13;
constexpr std::uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
}  // namespace

std::int16_t SeededDraws::Int(std::int16_t n) {
  // The distribution needs its upper bound n - 1 to be at least 0.
  if (n < 1) return 0;
  return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, n - 1)(random_));
}

double SeededDraws::Real() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

Pairs PairsOf(const Board& b) {
  Pairs pairs;
  bool seen[17] = {};
  for (std::int16_t c = 0; c < kBoardColumns; ++c) {
    for (std::int16_t r = 0; r < kBoardRows; ++r) {
      const int kind = b.cells[c][r].kind;
      // Kinds outside 1 to 16 have no place in seen, which also keeps a pair's second cell from
      // adding the pair again in reverse.
      if (kind < 1 || kind > 16 || seen[kind]) continue;
      seen[kind] = true;
      // A kind on one cell adds no pair, a kind on three adds two.
      for (std::int16_t c2 = 0; c2 < kBoardColumns; ++c2)
        for (std::int16_t r2 = 0; r2 < kBoardRows; ++r2)
          if ((c2 != c || r2 != r) && b.cells[c2][r2].kind == kind)
            pairs.push_back({{c, r}, {c2, r2}});
    }
  }
  return pairs;
}

Pairs PracticePairsOf(const PracticeBoard& practice) {
  Pairs pairs(kPracticePairs, {{-1, -1}, {-1, -1}});
  int cells[kPracticePairs] = {};
  for (std::int16_t c = 0; c < kBoardColumns; ++c) {
    for (std::int16_t r = 0; r < kBoardRows; ++r) {
      const int pair = practice.cells.pair[c][r];
      if (pair >= kPracticePairs || cells[pair] >= 2) return {};
      auto& [first, second] = pairs[static_cast<std::size_t>(pair)];
      (board.cells[c][r].form == 1 ? first : second) = {c, r};
      ++cells[pair];
    }
  }
  // A pair met fewer than twice would still hold a {-1, -1} cell.
  for (const int n : cells)
    if (n != 2) return {};
  return pairs;
}

// The cursor moves along with the keys, so the next call starts where this one ends. From (0, 0)
// to (2, 1) it adds right, right, down: six bytes, two for each arrow.
void AppendMoves(std::vector<std::uint8_t>& keys, Cell& cursor, Cell to) {
  while (cursor.column < to.column) keys.insert(keys.end(), {kExtended, kRight}), ++cursor.column;
  while (cursor.column > to.column) keys.insert(keys.end(), {kExtended, kLeft}), --cursor.column;
  while (cursor.row < to.row) keys.insert(keys.end(), {kExtended, kDown}), ++cursor.row;
  while (cursor.row > to.row) keys.insert(keys.end(), {kExtended, kUp}), --cursor.row;
}

void AppendPick(std::vector<std::uint8_t>& keys, Cell& cursor, Cell to) {
  AppendMoves(keys, cursor, to);
  keys.push_back(kEnter);
}

void AppendPicks(std::vector<std::uint8_t>& keys, Cell& cursor, std::initializer_list<Cell> cells) {
  for (Cell cell : cells) AppendPick(keys, cursor, cell);
}

void AppendEveryPair(std::vector<std::uint8_t>& keys, Cell& cursor, const Pairs& pairs) {
  for (const auto& [a, b] : pairs) {
    AppendPick(keys, cursor, a);
    AppendPick(keys, cursor, b);
  }
}

void ScriptKeys(HeadlessDevice& device, const std::vector<std::uint8_t>& keys) {
  for (std::uint8_t code : keys) device.Key(code);
}

void ScriptKeys(HeadlessDevice& device, const std::vector<std::uint8_t>& keys,
                std::uint32_t gapMs) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Split into two steps, an arrow would have gapMs between its halves. The codes 0, 77, 13 make
    // two steps: the arrow, then Enter.
    if (keys[i] == kExtended && i + 1 < keys.size()) {
      device.Keys({kExtended, keys[i + 1]}, gapMs);
      ++i;
    } else {
      device.Key(keys[i], gapMs);
    }
  }
}

std::vector<std::uint8_t> EveryPair(const Pairs& pairs) {
  std::vector<std::uint8_t> keys;
  Cell cursor{0, 0};
  AppendEveryPair(keys, cursor, pairs);
  return keys;
}

std::vector<std::uint8_t> WrongPickThenEveryPair(const Pairs& pairs) {
  std::vector<std::uint8_t> keys;
  Cell cursor{0, 0};
  AppendPicks(keys, cursor, {pairs[0].first, pairs[1].first});
  AppendEveryPair(keys, cursor, pairs);
  return keys;
}

void PlayWhenDealt(HeadlessDevice& device, PickPlan plan, std::uint32_t gapMs,
                   std::function<void(HeadlessDevice&)> after) {
  board = Board{};  // no board of an earlier run may look dealt
  // The hook runs after this call has returned, so it holds copies of plan and after, while the
  // device must outlive it. Its own scripted flag keeps later waits from queuing the keys again.
  device.onWait = [&device, plan, gapMs, after, scripted = false]() mutable {
    if (scripted) return;
    const Pairs pairs = PairsOf(board);
    if (pairs.size() != 8) return;
    scripted = true;
    ScriptKeys(device, plan(pairs), gapMs);
    if (after) after(device);
  };
}

void PlayPracticeWhenDealt(HeadlessDevice& device, PickPlan plan, std::uint32_t gapMs,
                           std::function<void(HeadlessDevice&)> after) {
  board = Board{};
  device.onWait = [&device, plan, gapMs, after, scripted = false]() mutable {
    if (scripted) return;
    // practiceBoard is not cleared above and may still hold an earlier run's pairs; the card texts
    // of the cleared board show whether this run has dealt.
    for (const auto& column : board.cells)
      for (const Card& card : column)
        if (card.text.length == 0) return;
    const Pairs pairs = PracticePairsOf(practiceBoard);
    if (pairs.size() != kPracticePairs) return;
    scripted = true;
    ScriptKeys(device, plan(pairs), gapMs);
    if (after) after(device);
  };
}
