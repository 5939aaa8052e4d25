// The practice board's feedback as spoken Hungarian.
#include "speech/feedback.h"

#include <string>
#include <string_view>

#include "exercise/expression.h"
#include "exercise/identities.h"
#include "exercise/practicefeedback.h"
#include "exercise/practicesteps.h"
#include "speech/reading.h"

namespace {

// A text ending in an open bracket is closed by a pause before what follows, as the
// reading closes one between terms.
bool EndsInBracket(const Expression& e) {
  // Follows the sibling links to the last term and then to its last factor. "a . (b+c)" ends in a
  // bracket and gives true; "(a+b)²" gives false, since its reading already closes with "az egész
  // négyzeten". An empty sum or term gives false.
  NodeIndex term = e.nodes[e.root].first;
  if (term == kNoNode) return false;
  while (e.nodes[term].next != kNoNode) term = e.nodes[term].next;
  NodeIndex f = e.nodes[term].first;
  if (f == kNoNode) return false;
  while (e.nodes[f].next != kNoNode) f = e.nodes[f].next;
  return e.nodes[f].kind == NodeKind::Bracket && !e.nodes[f].squared;
}

std::string Equals(const Expression& before) {
  return EndsInBracket(before) ? ", egyenlő " : " egyenlő ";
}

// A text that does not parse has no tree to ask about a closing bracket, so it gets the plain word
// after its sign-by-sign reading.
std::string ReadWithEquals(TextView text) {
  Expression e;
  if (!ParseExpression(text, e)) return ReadExpression(text) + " egyenlő ";
  return ReadExpression(text) + Equals(e);
}

// One side of a general form read, and how it meets what follows it.
std::string ReadSide(std::string_view side, const char* after) {
  // The view borrows the side's bytes and keeps their count in eight bits, so a side must not
  // exceed 255 bytes.
  const TextView text{reinterpret_cast<const std::uint8_t*>(side.data()),
                      static_cast<std::uint8_t>(side.size())};
  Expression e;
  const bool bracket = ParseGeneralForm(text, e) && EndsInBracket(e);
  // The leading space of `after` marks the " egyenlő " case, the only one needing a comma; "; "
  // brings its own pause and the last side has nothing after it.
  return ReadGeneralForm(text) + (bracket && *after == ' ' ? "," : "") + after;
}

}  // namespace

std::optional<Utterance> WrongPickFeedbackSentence(const Card& first, const Card& second) {
  Counterexample found;
  if (!SmallestCounterexample(first.text, second.text, found)) return std::nullopt;
  const std::string text = "Nem egyenlők: ha a egyenlő " + NumberWords(found.a) + " és b egyenlő " +
                           NumberWords(found.b) + ", akkor " + ReadWithEquals(first.text) +
                           NumberWords(found.first) + ", de " + ReadWithEquals(second.text) +
                           NumberWords(found.second) + ".";
  return Queued({text, true, true});
}

std::optional<Utterance> PairFeedbackSentence(const Card& first, const Card& second) {
  PairSteps steps;
  if (!BuildPairSteps(first.text, second.text, steps)) return std::nullopt;
  std::string text;
  for (int k = 0; k < steps.count; ++k) {
    // The pause depends on how the previous step ended, so the joining word is built from step k -
    // 1 and not from the one about to be read.
    if (k > 0) text += Equals(steps.step[k - 1]);
    text += ReadExpression(ExpressionText(steps.step[k]));
  }
  return Queued({text + ".", true, true});
}

Utterance HintSentence(int kind) {
  // The form's sides stand between " = ", its two identities (kinds 13..16) between
  // "; ".
  const std::string_view form = GeneralForm(kind).View();
  std::string text = Utf8Text(IdentityName(kind)) + ": ";
  std::size_t start = 0;
  for (;;) {
    const std::size_t equals = form.find(" = ", start);
    const std::size_t next = form.find("; ", start);
    if (equals == std::string_view::npos && next == std::string_view::npos) break;
    // npos is the largest value, so this comparison picks the nearer separator even when one is
    // absent. In "A = B; C = D" it finds " = ", then "; ", then " = ", and D is left for the
    // return below.
    if (next < equals) {
      text += ReadSide(form.substr(start, next - start), "; ");
      // Skips the two characters of "; "; the other branch skips the three of " = ".
      start = next + 2;
    } else {
      text += ReadSide(form.substr(start, equals - start), " egyenlő ");
      start = equals + 3;
    }
  }
  return {text + ReadSide(form.substr(start), "") + ".", true, true};
}
