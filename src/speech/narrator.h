// Speech on: the game's events become sentences for the device to speak. The narrator
// watches the play as any observer does; the shell tells it its own screens (the
// title, "Ki játszik?"). The one piece of memory is how a sentence meets the one
// before it: the first sentence after a pick's outcome, and the list after a name,
// wait for it to be said.
#pragma once

#include <cstdint>
#include <functional>

#include "exercise/observer.h"
#include "speech/sentences.h"

class Narrator final : public ExerciseObserver {
 public:
  using Sink = std::function<void(const Utterance&)>;
  explicit Narrator(Sink sink) : sink_(std::move(sink)) {}

  // Forgets how the last sentence ended: a new run.
  void Reset() { afterOutcome_ = afterName_ = practice_ = false; }

  // The title, with the practice key where practice is offered.
  void TitleShown(bool practice = false);
  // An extended key on the title: F1 and F2 say the title again (there is no board
  // and no panel there); any other says nothing.
  void TitleKey(std::uint8_t scanCode, bool practice = false);
  // The class log asks who plays, the name typed before filled in.
  void WhoPlaysShown(const PlayerName& start);

  void BoardDealt(const Board& board) override;
  void PracticeDealt(const Board& board) override;
  void HintShown(const Board& board, Cell at, ExpressionKind kind) override;
  void ExtendedKey(const Board& board, Cell from, std::uint8_t scanCode,
                   const PanelFigures& figures) override;
  void Picked(const Board& board, Cell at, const Pick& pick, int pairsFound) override;
  void ResultShown(const ExerciseResult& result, int place) override;

  void NameKey(const NameStep& step) override;
  void ListShown(const HallOfFame& table) override;

 private:
  void Say(Utterance u);

  Sink sink_;
  bool afterOutcome_ = false;
  bool afterName_ = false;
  bool practice_ = false;  // the board in play is a practice board
};
