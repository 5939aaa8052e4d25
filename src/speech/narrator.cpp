/*
 * Turns each game event into sentences and passes them to the sink in the order they are to be
 * said. All of them go through Say, which spends the mark that a pick's outcome leaves, so that
 * the next sentence waits. Dealing a board records whether it is a practice board, and later picks
 * and the F2 panel depend on that, so the deal must be reported first. A finished name leaves a
 * second mark, which the list uses up.
 */
#include "speech/narrator.h"

#include "platform/keys.h"
#include "speech/feedback.h"

void Narrator::Say(Utterance u) {
  // Only the first sentence after an outcome is held back; the mark is cleared here, so the one
  // after it keeps its own setting.
  if (afterOutcome_) u.interrupt = false;
  afterOutcome_ = false;
  sink_(u);
}

void Narrator::TitleShown(bool practice) {
  // A title between the name and the list ends their link, so a later list may interrupt again.
  afterName_ = false;
  Say(TitleSentence(practice));
}

void Narrator::TitleKey(std::uint8_t scanCode, bool practice) {
  if (scanCode == kScanF1 || scanCode == kScanF2) Say(TitleSentence(practice));
}

void Narrator::BoardDealt(const Board& board) {
  practice_ = false;
  Say(BoardDealtSentence(board));
}

void Narrator::PracticeDealt(const Board& board) {
  practice_ = true;
  Say(PracticeDealtSentence(board));
}

void Narrator::HintShown(const Board& /*board*/, Cell /*at*/, ExpressionKind kind) {
  Say(HintSentence(kind));
}

void Narrator::ExtendedKey(const Board& board, Cell from, std::uint8_t scanCode,
                           const PanelFigures& figures) {
  if (scanCode == kScanF1) {
    Say(CursorSentence(board, from));
  } else if (scanCode == kScanF2) {
    Say(PanelSentence(figures, practice_));
  } else if (std::optional<Utterance> u = ArrowSentence(board, from, scanCode, afterOutcome_)) {
    Say(*u);
  }
}

namespace {

// On a practice board a wrong pick's counterexample and a pair's steps are said after
// "Nem pár." or "Pár! ...", waiting for it: the partner was picked first, then the card
// at `at`. Told as the pick is decided, the cards still on the board.
std::optional<Utterance> PracticePickSentence(const Board& board, Cell at, const Pick& pick) {
  // Cells are indexed column first, then row.
  const Card& first = board.cells[pick.partner.column][pick.partner.row];
  const Card& second = board.cells[at.column][at.row];
  if (pick.action == PickAction::Mismatch) return WrongPickFeedbackSentence(first, second);
  if (pick.action == PickAction::Match) return PairFeedbackSentence(first, second);
  return std::nullopt;
}

}  // namespace

void Narrator::Picked(const Board& board, Cell at, const Pick& pick, int pairsFound) {
  const std::optional<Utterance> u = PickSentence(pick, pairsFound);
  if (!u) return;
  Say(*u);
  const bool outcome = pick.action == PickAction::Match || pick.action == PickAction::Mismatch;
  if (practice_ && outcome)
    if (const std::optional<Utterance> feedback = PracticePickSentence(board, at, pick))
      Say(Queued(*feedback));
  // Set last, because each Say above clears the mark; set earlier, it would be spent on the
  // feedback and the next cursor move would cut the outcome off.
  afterOutcome_ = outcome;
}

void Narrator::ResultShown(const ExerciseResult& result, int place) {
  // The result carries its own practice flag, so this choice does not rest on practice_.
  Say(result.practice ? PracticeResultSentence(result.figures)
                      : ResultSentence(result.figures, place));
}

void Narrator::NameKey(const NameStep& step) {
  if (std::optional<Utterance> u = NameKeySentence(step)) Say(*u);
  // Any later key that is not Done clears the mark again.
  afterName_ = step.edit == NameEdit::Done;
}

void Narrator::ListShown(const HallOfFame& table) {
  for (const Utterance& u : HallOfFameSentences(table, afterName_)) Say(u);
  afterName_ = false;
}

void Narrator::WhoPlaysShown(const PlayerName& start) { Say(WhoPlaysSentence(start)); }
