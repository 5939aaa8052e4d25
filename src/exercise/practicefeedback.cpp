// The practice board's feedback texts and their lines.
#include "exercise/practicefeedback.h"

#include <array>

#include "exercise/identities.h"
#include "exercise/practicesteps.h"

namespace {

// Two different polynomials of degree at most 2 in a and b differ somewhere with
// a, b <= 4 and a != b: if their difference D vanished there, then for each b of 1, 2, 3
// the quadratic D(., b) would vanish at the three a of 1..4 other than b, so be zero;
// each coefficient of D in powers of a would then be a quadratic in b vanishing at
// 1, 2, 3, so zero too.
constexpr int kReach = 4;
constexpr int kCandidateCount = kReach * (kReach - 1);

// Smallest by max(a, b), then by a + b, then a < b first.
constexpr std::array<WholePoint, kCandidateCount> Candidates() {
  std::array<WholePoint, kCandidateCount> list{};
  int n = 0;
  for (int larger = 2; larger <= kReach; ++larger)
    for (int smaller = 1; smaller < larger; ++smaller) {
      list[n++] = {smaller, larger};
      list[n++] = {larger, smaller};
    }
  return list;
}

constexpr std::array<WholePoint, kCandidateCount> kCandidates = Candidates();

void AppendNumber(Text& t, std::int64_t n) {
  if (n < 0) {
    t.Append('-');
    n = -n;
  }
  char digits[20] = {};
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) t.Append(static_cast<std::uint8_t>(digits[--count]));
}

// ---- Breaking lines ----

// From the weakest: before a sign between terms, after an "=" that ends the line,
// before an "=" that starts the next, after a clause's comma, colon or semicolon.
enum class Break : std::uint8_t { None, Term, AfterEquals, BeforeEquals, Clause };

// What a break at the blank i is; the line ends before the blank and the next begins
// after it.
Break BreakAt(TextView t, int i) {
  if (t.chars[i] != ' ' || i == 0 || i + 1 >= t.length) return Break::None;
  const std::uint8_t before = t.chars[i - 1];
  const std::uint8_t after = t.chars[i + 1];
  if (before == ',' || before == ':' || before == ';') return Break::Clause;
  // "=" and a sign between terms stand between blanks; a term's head sign ("= - 6a")
  // stays with its term.
  const bool spaced = i + 2 < t.length && t.chars[i + 2] == ' ';
  if (after == '=' && spaced) return Break::BeforeEquals;
  if (before == '=' && i >= 2 && t.chars[i - 2] == ' ') return Break::AfterEquals;
  if ((after == '+' || after == '-') && spaced) return Break::Term;
  return Break::None;
}

void CopyLine(TextView t, int from, int to, Text& line) {
  line = Text{};
  for (int i = from; i < to; ++i) line.Append(t.chars[i]);
}

// The strongest and then latest break after `start` whose line fits; with `restFits`
// only one after which the rest fits the lines left. -1 when there is none.
int BestBreak(TextView text, int start, int linesLeft, bool restFits) {
  Break best = Break::None;
  int at = -1;
  for (int i = start + 1; i < text.length && i - start <= kFeedbackColumns; ++i) {
    const Break kind = BreakAt(text, i);
    if (kind == Break::None || kind < best) continue;
    if (restFits && text.length - (i + 1) > linesLeft * kFeedbackColumns) continue;
    best = kind;
    at = i;
  }
  return at;
}

}  // namespace

FeedbackLines WrapFeedback(TextView text) {
  FeedbackLines lines;
  int start = 0;
  while (start < text.length && lines.count < kFeedbackLineCount) {
    if (text.length - start <= kFeedbackColumns) {
      CopyLine(text, start, text.length, lines.line[lines.count++]);
      break;
    }
    const int linesLeft = kFeedbackLineCount - lines.count - 1;
    int at = BestBreak(text, start, linesLeft, true);
    if (at < 0) at = BestBreak(text, start, linesLeft, false);
    // A piece longer than a line stands whole up to its end.
    for (int i = start + kFeedbackColumns; at < 0 && i < text.length; ++i)
      if (BreakAt(text, i) != Break::None) at = i;
    if (at < 0) at = text.length;
    CopyLine(text, start, at, lines.line[lines.count++]);
    start = at + 1;
  }
  return lines;
}

bool SmallestCounterexample(TextView first, TextView second, Counterexample& found) {
  Expression x, y;
  if (!ParseExpression(first, x) || !ParseExpression(second, y)) return false;
  return FindCounterexample(x, y, kCandidates, found);
}

Text CounterexampleText(TextView first, TextView second, const Counterexample& found) {
  Text t = Cp("Nem egyenlők: ha a = ");
  AppendNumber(t, found.a);
  t.Append(Cp(" és b = "));
  AppendNumber(t, found.b);
  t.Append(Cp(", akkor "));
  for (int i = 0; i < first.length; ++i) t.Append(first.chars[i]);
  t.Append(Cp(" = "));
  AppendNumber(t, found.first);
  t.Append(Cp(", de "));
  for (int i = 0; i < second.length; ++i) t.Append(second.chars[i]);
  t.Append(Cp(" = "));
  AppendNumber(t, found.second);
  t.Append('.');
  return t;
}

FeedbackLines WrongPickFeedback(const Card& first, const Card& second) {
  Counterexample found;
  if (!SmallestCounterexample(first.text, second.text, found)) return {};
  return WrapFeedback(CounterexampleText(first.text, second.text, found));
}

FeedbackLines PairFeedback(const Card& first, const Card& second) {
  PairSteps steps;
  if (!BuildPairSteps(first.text, second.text, steps)) return {};
  return WrapFeedback(PairStepsText(steps));
}

FeedbackLines HintFeedback(int kind) { return WrapFeedback(IdentityHint(kind)); }
