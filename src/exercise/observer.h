// Whoever watches the play (the class log, speech, and each feature to come) and what
// it is told: values as the exercise has them, never the exercise's globals. The
// entry's features are handed down as observers; with none, an exercise is exactly the
// game's own.
#pragma once

#include <cstdint>
#include <vector>

#include "exercise/card.h"
#include "exercise/exerciseresult.h"
#include "exercise/pickrule.h"
#include "halloffame/observer.h"

// Every event does nothing unless a watcher overrides it. The exercise hands the same
// observer on to the hall of fame's name entry and list. A watcher is told and returns,
// never waiting: only Ended may write a file (the browser's build counts on that, and
// leaves the other events out of what its waits unwind).
class ExerciseObserver : public HallOfFameObserver {
 public:
  // A new board is on the screen, the cursor at (0, 0).
  virtual void BoardDealt(const Board& /*board*/) {}
  // The same for a practice board, told in place of BoardDealt.
  virtual void PracticeDealt(const Board& /*board*/) {}
  // F3 on a practice board: the feedback area shows the hint of `kind`, the kind the
  // card at `at` counts as. Told after the ExtendedKey of the F3.
  virtual void HintShown(const Board& /*board*/, Cell /*at*/, ExpressionKind /*kind*/) {}
  // An extended key's scan code with the cursor at `from`, before the cursor moves;
  // the panel's figures as they stand.
  virtual void ExtendedKey(const Board& /*board*/, Cell /*from*/, std::uint8_t /*scanCode*/,
                           const PanelFigures& /*figures*/) {}
  // Enter or Space on the card at `at`, as decided before the board changes, with the
  // pairs found before it. For Match and Mismatch the pick's partner is the first card.
  virtual void Picked(const Board& /*board*/, Cell /*at*/, const Pick& /*pick*/,
                      int /*pairsFound*/) {}
  // The board was solved or given up: the clock has stopped, the result screen is next.
  virtual void Ended(const ExerciseResult& /*result*/) {}
  // The result panel of a solved board: place 1..10 in the hall of fame, or 0.
  virtual void ResultShown(const ExerciseResult& /*result*/, int /*place*/) {}
};

// Several watchers as one: each event goes to each, in the order they were added.
class ObserverList final : public ExerciseObserver {
 public:
  void Add(ExerciseObserver& observer) { observers_.push_back(&observer); }
  void Clear() { observers_.clear(); }

  void BoardDealt(const Board& board) override;
  void PracticeDealt(const Board& board) override;
  void HintShown(const Board& board, Cell at, ExpressionKind kind) override;
  void ExtendedKey(const Board& board, Cell from, std::uint8_t scanCode,
                   const PanelFigures& figures) override;
  void Picked(const Board& board, Cell at, const Pick& pick, int pairsFound) override;
  void Ended(const ExerciseResult& result) override;
  void ResultShown(const ExerciseResult& result, int place) override;
  void NameKey(const NameStep& step) override;
  void ListShown(const HallOfFame& table) override;

 private:
  std::vector<ExerciseObserver*> observers_;
};
