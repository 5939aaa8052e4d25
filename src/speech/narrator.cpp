#include "speech/narrator.h"

#include "platform/keys.h"

void Narrator::Say(Utterance u) {
  if (afterOutcome_) u.interrupt = false;
  afterOutcome_ = false;
  sink_(u);
}

void Narrator::TitleShown() {
  afterName_ = false;
  Say(TitleSentence());
}

void Narrator::TitleKey(std::uint8_t scanCode) {
  if (scanCode == kScanF1 || scanCode == kScanF2) Say(TitleSentence());
}

void Narrator::BoardDealt(const Board& board) { Say(BoardDealtSentence(board)); }

void Narrator::ExtendedKey(const Board& board, Cell from, std::uint8_t scanCode,
                           const PanelFigures& figures) {
  if (scanCode == kScanF1) {
    Say(CursorSentence(board, from));
  } else if (scanCode == kScanF2) {
    Say(PanelSentence(figures));
  } else if (std::optional<Utterance> u = ArrowSentence(board, from, scanCode, afterOutcome_)) {
    Say(*u);
  }
}

void Narrator::Picked(const Board& /*board*/, Cell /*at*/, const Pick& pick, int pairsFound) {
  const std::optional<Utterance> u = PickSentence(pick, pairsFound);
  if (!u) return;
  Say(*u);
  afterOutcome_ = pick.action == PickAction::Match || pick.action == PickAction::Mismatch;
}

void Narrator::ResultShown(const ExerciseResult& result, int place) {
  Say(ResultSentence(result.figures, place));
}

void Narrator::NameKey(const NameStep& step) {
  if (std::optional<Utterance> u = NameKeySentence(step)) Say(*u);
  afterName_ = step.edit == NameEdit::Done;
}

void Narrator::ListShown(const HallOfFame& table) {
  for (const Utterance& u : HallOfFameSentences(table, afterName_)) Say(u);
  afterName_ = false;
}

void Narrator::WhoPlaysShown(const PlayerName& start) { Say(WhoPlaysSentence(start)); }
