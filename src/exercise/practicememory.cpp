/*
 * Keeps a small countdown per kind that decides when a confused kind is dealt again. A wrong pick
 * only stamps its place and marks bits in confusedInPlay; the end of the board turns those marks
 * into schedules, and KindsDue then reads them without changing anything. Seeding skips the marks
 * and writes the schedules directly.
 */
#include "exercise/practicememory.h"

namespace {

constexpr std::uint8_t kReturns = 2;

bool Valid(int kind) { return kind >= 1 && kind <= 16; }

void Confused(PracticeMemory& memory, int kind) {
  PracticeMemory::KindState& state = memory.kinds[kind - 1];
  state.returnsLeft = kReturns;
  state.boardsToWait = 0;
  state.confusedAt = memory.picks;
}

// The confusions of the board in play become due on the next board.
void ScheduleConfusions(PracticeMemory& memory) {
  for (int kind = 1; kind <= 16; ++kind)
    if (HasKind(memory.confusedInPlay, kind)) {
      memory.kinds[kind - 1].returnsLeft = kReturns;
      memory.kinds[kind - 1].boardsToWait = 0;
    }
  memory.confusedInPlay = 0;
}

}  // namespace

void RecordWrongPick(PracticeMemory& memory, int firstKind, int secondKind) {
  ++memory.picks;
  for (const int kind : {firstKind, secondKind})
    if (Valid(kind)) {
      memory.kinds[kind - 1].confusedAt = memory.picks;
      memory.confusedInPlay |= KindBit(kind);
    }
}

// Confused on board 1, a kind leaves it with 2 returns and no wait; dealt on board 2 it has 1
// return and 1 wait, board 3 uses up the wait, and board 4 takes the last return.
// ScheduleConfusions must run last: it empties the mask that keeps this loop from charging a
// return for the very board of the confusion.
void EndPracticeBoard(PracticeMemory& memory, KindMask dealt) {
  for (int kind = 1; kind <= 16; ++kind) {
    PracticeMemory::KindState& state = memory.kinds[kind - 1];
    if (HasKind(memory.confusedInPlay, kind) || state.returnsLeft == 0) continue;
    if (state.boardsToWait > 0) {
      --state.boardsToWait;
    } else if (HasKind(dealt, kind)) {
      // It came back; the next return leaves one board between.
      --state.returnsLeft;
      state.boardsToWait = state.returnsLeft > 0 ? 1 : 0;
    }
  }
  ScheduleConfusions(memory);
}

void EndTimedBoard(PracticeMemory& memory) { ScheduleConfusions(memory); }

DueKinds KindsDue(const PracticeMemory& memory, KindMask allowed) {
  DueKinds due;
  for (int kind = 1; kind <= 16; ++kind) {
    const PracticeMemory::KindState& state = memory.kinds[kind - 1];
    if (state.returnsLeft == 0 || state.boardsToWait > 0 || !HasKind(allowed, kind)) continue;
    // Kinds are visited in increasing order, so among equal picks the lower stays first.
    int at = due.count++;
    for (; at > 0 && memory.kinds[due.kinds[at - 1] - 1].confusedAt < state.confusedAt; --at)
      due.kinds[at] = due.kinds[at - 1];
    due.kinds[at] = static_cast<ExpressionKind>(kind);
  }
  return due;
}

void SeedFromLog(PracticeMemory& memory, const std::vector<std::vector<int>>& rowKinds) {
  const std::size_t first = rowKinds.size() > kSeedRows ? rowKinds.size() - kSeedRows : 0;
  for (std::size_t row = first; row < rowKinds.size(); ++row) {
    const std::vector<int>& kinds = rowKinds[row];
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      // Counting at even places stamps both kinds of a pick alike, as RecordWrongPick does.
      if (i % 2 == 0) ++memory.picks;  // the two kinds of a pick share its place
      if (Valid(kinds[i])) Confused(memory, kinds[i]);
    }
  }
}
