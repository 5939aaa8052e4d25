/*
 * Hands each event on to the watchers one after another, in the order they were added, and returns
 * when the last has returned. The list keeps bare pointers and owns none, so a watcher must live
 * as long as it is listed. The loops walk the vector itself: calling Add or Clear from inside an
 * event would break them.
 */
#include "exercise/observer.h"

void ObserverList::BoardDealt(const Board& board) {
  for (ExerciseObserver* o : observers_) o->BoardDealt(board);
}

void ObserverList::PracticeDealt(const Board& board) {
  for (ExerciseObserver* o : observers_) o->PracticeDealt(board);
}

void ObserverList::HintShown(const Board& board, Cell at, ExpressionKind kind) {
  for (ExerciseObserver* o : observers_) o->HintShown(board, at, kind);
}

void ObserverList::ExtendedKey(const Board& board, Cell from, std::uint8_t scanCode,
                               const PanelFigures& figures) {
  for (ExerciseObserver* o : observers_) o->ExtendedKey(board, from, scanCode, figures);
}

void ObserverList::Picked(const Board& board, Cell at, const Pick& pick, int pairsFound) {
  for (ExerciseObserver* o : observers_) o->Picked(board, at, pick, pairsFound);
}

void ObserverList::Ended(const ExerciseResult& result) {
  for (ExerciseObserver* o : observers_) o->Ended(result);
}

void ObserverList::ResultShown(const ExerciseResult& result, int place) {
  for (ExerciseObserver* o : observers_) o->ResultShown(result, place);
}

// This event and ListShown come from HallOfFameObserver, so the list can serve the name entry too.
void ObserverList::NameKey(const NameStep& step) {
  for (ExerciseObserver* o : observers_) o->NameKey(step);
}

void ObserverList::ListShown(const HallOfFame& table) {
  for (ExerciseObserver* o : observers_) o->ListShown(table);
}
