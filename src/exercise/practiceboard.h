// The dealing of a practice board: eight pairs from the kinds the teacher allowed, the
// kinds the pupil confused first, at least four kinds mixed (or all that are allowed),
// and no card equal in value to a card of another pair. Since one kind may give more
// than one pair, the board keeps which pair each cell holds.
#pragma once

#include <cstdint>

#include "exercise/board.h"
#include "exercise/card.h"
#include "exercise/pickrule.h"
#include "exercise/practicememory.h"
#include "exercise/practiceplan.h"

inline constexpr int kPracticePairs = 8;

// One pair of a practice board. `kind` is what it counts as (its hint, the memory, the
// log); `shape` is the kind whose catalogue texts its cards show, which its cards carry
// as their own kind: the kind itself, or for a kind without coefficients dealt again
// on the board, its sibling with coefficients.
struct PracticePair {
  ExpressionKind kind = 1;
  ExpressionKind shape = 1;
  PairNumbers numbers;
};

struct PracticeBoard {
  PracticePair pairs[kPracticePairs];
  PairMap cells;       // which of the pairs each cell holds
  KindMask dealt = 0;  // the kinds the pairs count as
};

extern PracticeBoard practiceBoard;

// The kind a pair dealt again takes its shape from: 1->5, 2->6, 3->8, 4->7, 9->13,
// 10->14, 11->15, 12->16; a kind with coefficients is its own.
ExpressionKind SiblingShape(ExpressionKind kind);

// The kinds of the eight pairs, in the order they are dealt: the due kinds first (at
// most eight), then random allowed kinds not yet chosen until the board mixes
// min(4, allowed) kinds, then random allowed kinds, new ones while there are any when
// eight or more are allowed, any allowed one otherwise. Draws RandomInt only.
void ChoosePracticeKinds(KindMask allowed, const DueKinds& due,
                         ExpressionKind (&kinds)[kPracticePairs]);

// Draws the empty board screen, chooses the kinds and each pair's numbers (drawn again
// while the pair would equal another in value), puts pair j in row j / 2, form 1 on
// the left, mixes the cards and draws their texts. The cards' kinds are the pairs'
// shapes; practiceBoard says which pair each cell holds.
void DealPracticeBoard(KindMask allowed, const DueKinds& due);

// The kind the card at the cell counts as on the practice board.
ExpressionKind PracticeKind(Cell at);
