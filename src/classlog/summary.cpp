#include "classlog/summary.h"

#include <algorithm>

#include "classlog/hungarian.h"

namespace classlog {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The period runs from the first of the earliest rows to the last of the latest.
void TallyClass(ClassTally& tally, const ReadRow& r) {
  ClassSummary& s = tally.summary;
  if (s.exercises == 0 || r.when < tally.firstWhen) {
    tally.firstWhen = r.when;
    s.firstTime = r.row.time;
  }
  if (s.exercises == 0 || r.when >= tally.lastWhen) {
    tally.lastWhen = r.when;
    s.lastTime = r.row.time;
  }
  ++s.exercises;
  ++(r.row.solved ? s.solved : s.givenUp);
  if (r.row.practice) ++s.practice;
}

// The best board is the highest percent, and among those the fewest seconds. Practice
// boards are counted apart and rank nothing.
void TallyPupil(PupilTally& t, const ReadRow& r) {
  const Row& row = r.row;
  PupilSummary& p = t.summary;
  if (p.exercises + p.practice == 0 || r.when >= p.lastWhen) {
    p.lastWhen = r.when;
    p.lastPlayed = row.time;
  }
  ++(row.practice ? p.practice : p.exercises);
  if (!row.solved || row.practice) return;
  ++p.solved;
  t.solvedAt.push_back({r.when, row.percent});
  if (row.percent > p.bestPercent ||
      (row.percent == p.bestPercent && row.seconds < p.bestSeconds)) {
    p.bestPercent = row.percent;
    p.bestSeconds = row.seconds;
  }
}

// Each wrong pick counts once for each kind in it, and once for its pair of texts,
// whichever of the two was picked first.
void TallyPicks(ClassTally& tally, const std::vector<WrongPick>& picks) {
  for (const WrongPick& pick : picks) {
    ++tally.kindCounts[static_cast<std::size_t>(pick.firstKind)];
    if (pick.secondKind != pick.firstKind)
      ++tally.kindCounts[static_cast<std::size_t>(pick.secondKind)];
    const bool inOrder = pick.first <= pick.second;
    const std::string& a = inOrder ? pick.first : pick.second;
    const std::string& b = inOrder ? pick.second : pick.first;
    tally.key.assign(a).append(1, '\0').append(b);
    PairCount& pair = tally.pairs[tally.key];
    if (pair.count++ == 0) pair.first = a, pair.second = b;
  }
}

int MedianPercent(std::vector<int> percents) {
  if (percents.empty()) return -1;
  std::sort(percents.begin(), percents.end());
  const std::size_t n = percents.size();
  return n % 2 ? percents[n / 2] : (percents[n / 2 - 1] + percents[n / 2] + 1) / 2;
}

// The progress in the order the boards were played, whatever the order of the rows.
PupilSummary PupilSummaryOf(const std::string& name, PupilTally& t) {
  PupilSummary& p = t.summary;
  p.name = name;
  std::stable_sort(t.solvedAt.begin(), t.solvedAt.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [when, percent] : t.solvedAt) p.progress.push_back(percent);
  p.medianPercent = MedianPercent(p.progress);
  return std::move(p);
}

std::vector<PupilSummary> PupilsInOrder(ClassTally& tally) {
  std::vector<PupilSummary> pupils;
  for (auto& [name, t] : tally.pupils) pupils.push_back(PupilSummaryOf(name, t));
  std::sort(pupils.begin(), pupils.end(), [](const PupilSummary& a, const PupilSummary& b) {
    return HungarianLess(a.name, b.name);
  });
  return pupils;
}

// All 16 kinds, the most confused first; kinds confused as often keep their order.
std::vector<KindCount> KindsInOrder(const ClassTally& tally) {
  std::vector<KindCount> kinds;
  for (int kind = 1; kind <= 16; ++kind)
    kinds.push_back({kind, tally.kindCounts[static_cast<std::size_t>(kind)]});
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const KindCount& a, const KindCount& b) { return a.count > b.count; });
  return kinds;
}

std::vector<PairCount> PairsInOrder(ClassTally& tally) {
  std::vector<PairCount> pairs;
  for (auto& [k, pair] : tally.pairs) pairs.push_back(std::move(pair));
  std::sort(pairs.begin(), pairs.end(), [](const PairCount& a, const PairCount& b) {
    if (a.count != b.count) return a.count > b.count;
    if (a.first != b.first) return a.first < b.first;
    return a.second < b.second;
  });
  return pairs;
}

}  // namespace

void TallyRow(ClassTally& tally, const ReadRow& r) {
  TallyClass(tally, r);
  const std::string_view name = Trimmed(r.row.name);
  tally.key.assign(name.empty() ? Trimmed(r.row.login) : name);
  TallyPupil(tally.pupils[tally.key], r);
  TallyPicks(tally, r.row.picks);
}

ClassSummary SummaryOf(ClassTally& tally) {
  ClassSummary s = std::move(tally.summary);
  s.pupils = PupilsInOrder(tally);
  s.kinds = KindsInOrder(tally);
  s.pairs = PairsInOrder(tally);
  tally = ClassTally();
  return s;
}

ClassSummary Summarize(std::string_view logContents) {
  ClassTally tally;
  std::vector<int> badLines;
  ReadLog(
      logContents, [&tally](const ReadRow& r) { TallyRow(tally, r); }, badLines);
  ClassSummary s = SummaryOf(tally);
  s.badLines = std::move(badLines);
  return s;
}

}  // namespace classlog
