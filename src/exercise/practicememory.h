// What comes back on the practice boards: a kind the pupil confused is dealt again.
//
// A kind is confused when a wrong pick holds a card of it (both cards' kinds count).
// Confused on practice board n, it is due on board n+1 and once more on board n+3 (two
// boards after its first return, three after the confusion); after that it is dealt
// as any other kind. A due kind the board could not hold (more kinds due than pairs)
// stays due for the next board, and its later return waits for it; a new confusion
// starts its schedule again. Timed boards count no board of the schedule: a kind
// confused on one is due on the next practice board.
//
// The log's earlier rows under the pupil's name seed the same memory: every kind
// confused in the pupil's last kSeedRows rows is due on the run's first practice board
// and once more two boards after it. A confusion older than that has had its two
// returns already, had those boards been practice boards.
//
// Due kinds come most recently confused first: the later wrong pick first, of one pick
// the lower kind number first.
#pragma once

#include <cstdint>
#include <vector>

#include "exercise/card.h"
#include "exercise/practiceplan.h"

inline constexpr int kSeedRows = 3;

struct PracticeMemory {
  struct KindState {
    std::uint8_t returnsLeft = 0;   // 2 after a confusion, 0 once it came back twice
    std::uint8_t boardsToWait = 0;  // 0: due on the next board (while returnsLeft > 0)
    std::uint32_t confusedAt = 0;   // the pick count when it was last confused
  };
  KindState kinds[16];
  KindMask confusedInPlay = 0;  // kinds confused on the board in play
  std::uint32_t picks = 0;      // wrong picks recorded or seeded
};

// A wrong pick on the board in play, with the kinds of its two cards.
void RecordWrongPick(PracticeMemory& memory, int firstKind, int secondKind);

// A practice board ended (solved or given up) with these kinds dealt on it.
void EndPracticeBoard(PracticeMemory& memory, KindMask dealt);
// A timed board ended: its confusions become due, no wait passes.
void EndTimedBoard(PracticeMemory& memory);

struct DueKinds {
  std::uint8_t count = 0;
  ExpressionKind kinds[16] = {};
};

// The kinds due on the next practice board among the allowed ones, most recent first.
DueKinds KindsDue(const PracticeMemory& memory, KindMask allowed = kAllKinds);

// Seeds the memory from the log: the kinds of each of the pupil's rows, in the order
// of the file (oldest first), each row's wrong picks in order, the two kinds of each
// pick one after the other ("4:9 | 2:2" is {4, 9, 2, 2}). Numbers outside 1..16 are
// passed over. A memory already in use takes the seeded kinds as confused just now.
void SeedFromLog(PracticeMemory& memory, const std::vector<std::vector<int>>& rowKinds);
