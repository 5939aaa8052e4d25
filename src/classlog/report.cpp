/*
 * Builds the page as one growing string: the Append functions add their piece of HTML to the same
 * `h`, so the order of calls in PageStart is the order on the page. Both ReportHtml calls share
 * that start and differ in the last section, which holds the unreadable lines for the log alone
 * and the list of files otherwise. Text from the logs is escaped where it enters the markup, so
 * helpers such as ShownTime hand it on raw.
 */
#include "classlog/report.h"

#include <string_view>
#include <vector>

#include "classlog/chart.h"
#include "classlog/identity.h"
#include "classlog/row.h"
#include "exercise/identities.h"

namespace classlog {
namespace {

// Works byte by byte, and the bytes of a multi-byte UTF-8 letter never equal these four
// characters, so ő or ≠ passes unchanged. A single quote is kept, so the result fits element text
// and double-quoted attributes, not single-quoted ones.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// "2026-12-25T10:15:03+01:00" as "2026-12-25 10:15"; a time a spreadsheet wrote its
// own way is shown as it stands.
std::string ShownTime(std::string_view time) {
  // The length is tested first, so that time[10] and the five characters from 11 exist; an empty
  // or short time falls through to the plain copy.
  if (time.size() >= 16 && time[10] == 'T')
    return std::string(time.substr(0, 10)) + " " + std::string(time.substr(11, 5));
  return std::string(time);
}

// A negative figure stands for "no value" and shows as a dash, while 0 is a real figure and shows
// as "0".
std::string Number(int n) { return n < 0 ? "–" : std::to_string(n); }

// Returns HTML, already escaped, unlike ShownTime; a caller that escaped it again would turn
// "&amp;" into "&amp;amp;".
std::string PupilName(const PupilSummary& p) {
  return p.name.empty() ? std::string("(névtelen)") : Escaped(p.name);
}

// The line numbers with runs joined: "3, 7–9, 20".
std::string LineList(const std::vector<int>& lines) {
  // Expects ascending numbers, since a run grows only while the next number is exactly one higher.
  // For 3, 7, 8, 9, 20 the second round starts at i = 1, j stops at 3, and "7–9" is written.
  std::string out;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(lines[i]);
    // A run of two is written "7, 8" and not as a range; a lone number has j == i and adds nothing
    // here.
    if (j > i) out += (j == i + 1 ? ", " : "–") + std::to_string(lines[j]);
    i = j + 1;
  }
  return out;
}

// The class names must match those the Append functions write. A .bar has three columns for the
// label, bar and count of AppendKinds; on a narrow screen the label takes a row of its own above
// the other two. The raw string ends at the first parenthesis followed by a double quote, so the
// CSS must not contain that pair.
constexpr std::string_view kStyle = R"(
*{box-sizing:border-box}
body{font-family:system-ui,"Segoe UI",Roboto,Arial,sans-serif;margin:0 auto;max-width:60rem;
padding:1rem;color:#1a1a2e;background:#fff;line-height:1.4}
h1{font-size:1.5rem;margin:0 0 .5rem}
h3{font-size:1rem;margin:1rem 0 .4rem}
h2{font-size:1.15rem;margin:1.5rem 0 .5rem;border-bottom:2px solid #2b4c7e;padding-bottom:.2rem}
.facts{display:flex;flex-wrap:wrap;gap:.5rem;padding:0;list-style:none}
.facts li{background:#eef2f8;border-radius:.4rem;padding:.4rem .7rem}
.facts b{display:block;font-size:1.2rem}
.scroll{overflow-x:auto}
table{border-collapse:collapse;width:100%;font-size:.95rem}
th,td{padding:.3rem .5rem;border-bottom:1px solid #ccd;text-align:right;white-space:nowrap}
th:first-child,td:first-child{text-align:left;white-space:normal}
thead th{background:#2b4c7e;color:#fff}
.charts{display:grid;grid-template-columns:repeat(auto-fill,minmax(14rem,1fr));gap:.75rem}
figure{margin:0;border:1px solid #ccd;border-radius:.4rem;padding:.4rem}
figcaption{font-weight:600}
svg{display:block;width:100%;height:auto}
.bar{display:grid;grid-template-columns:minmax(10rem,2fr) 3fr 2.5rem;gap:.5rem;align-items:center;
margin:.2rem 0}
.bar svg{height:.9rem}
.bar .n{text-align:right;font-weight:600}
.pairs li{margin:.4rem 0}
.ce{font-family:ui-monospace,Consolas,monospace;background:#fff7e0;padding:.1rem .3rem}
.note{color:#555}
@media (max-width:36rem){.bar{grid-template-columns:1fr 2.5rem}.bar span:first-child{grid-column:1/3}}
@media print{@page{size:A4;margin:12mm}body{max-width:none;padding:0;font-size:10pt}
h2{break-after:avoid}figure,.bar,tr,.pairs li{break-inside:avoid}
thead th{background:#ddd;color:#000}.facts li{border:1px solid #999}}
)";

// Leaves body and html open; kPageEnd closes them after the last section.
void AppendHead(std::string& h) {
  h += "<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       "<title>Kalvora 2 – az osztály eredményei</title>\n<style>";
  h += kStyle;
  h += "</style>\n</head>\n<body>\n<h1>Kalvora 2 – az osztály eredményei</h1>\n";
}

// Escapes the value but not the label: labels must be ready HTML, and values must come unescaped,
// as the times in AppendTotals do.
void AppendFact(std::string& h, std::string_view label, const std::string& value) {
  h += "<li>" + std::string(label) + "<b>" + Escaped(value) + "</b></li>\n";
}

void AppendTotals(std::string& h, const ClassSummary& s) {
  h += "<section>\n<h2>Összesítés</h2>\n<ul class=\"facts\">\n";
  AppendFact(h, "Időszak",
             s.exercises ? ShownTime(s.firstTime) + " – " + ShownTime(s.lastTime) : "–");
  AppendFact(h, "Tanulók", std::to_string(s.pupils.size()));
  AppendFact(h, "Feladatok", std::to_string(s.exercises));
  if (s.practice > 0) AppendFact(h, "Ebből gyakorlás", std::to_string(s.practice));
  AppendFact(h, "Megoldva", std::to_string(s.solved));
  AppendFact(h, "Feladta", std::to_string(s.givenUp));
  h += "</ul>\n</section>\n";
}

// The pupils' table, one column for each entry: its heading and its cell, as HTML. The
// practice column stands only where the log holds practice boards.
struct PupilColumn {
  std::string_view heading;
  // Returns the cell as HTML, so a cell that shows text from the log has to escape it itself. A
  // plain function pointer takes lambdas without captures, which lets the table be constexpr.
  std::string (*cell)(const PupilSummary&);
  bool practice = false;
};

constexpr PupilColumn kPupilColumns[] = {
    {"Név", PupilName},
    {"Feladat", [](const PupilSummary& p) { return std::to_string(p.exercises); }},
    {"Kész", [](const PupilSummary& p) { return std::to_string(p.solved); }},
    {"Gyakorlás", [](const PupilSummary& p) { return std::to_string(p.practice); }, true},
    {"Legjobb %", [](const PupilSummary& p) { return Number(p.bestPercent); }},
    {"Legjobb idő (mp)", [](const PupilSummary& p) { return Number(p.bestSeconds); }},
    {"Medián %", [](const PupilSummary& p) { return Number(p.medianPercent); }},
    {"Utoljára", [](const PupilSummary& p) { return Escaped(ShownTime(p.lastPlayed)); }},
};

// Both loops walk kPupilColumns under the same condition; if the two conditions differed, the
// cells would slip under the wrong headings.
void AppendPupilTable(std::string& h, const std::vector<PupilSummary>& pupils, bool practice) {
  h += "<div class=\"scroll\"><table>\n<thead><tr>";
  for (const PupilColumn& column : kPupilColumns)
    if (practice || !column.practice) h += "<th>" + std::string(column.heading) + "</th>";
  h += "</tr></thead>\n<tbody>\n";
  for (const PupilSummary& p : pupils) {
    h += "<tr>";
    for (const PupilColumn& column : kPupilColumns)
      if (practice || !column.practice) h += "<td>" + column.cell(p) + "</td>";
    h += "</tr>\n";
  }
  h += "</tbody>\n</table></div>\n";
}

void AppendPupils(std::string& h, const ClassSummary& s) {
  h += "<section>\n<h2>Tanulónként</h2>\n";
  if (s.pupils.empty())
    h += "<p class=\"note\">Még nincs befejezett feladat a naplóban.</p>\n";
  else
    AppendPupilTable(h, s.pupils, s.practice > 0);
  h += "<p class=\"note\">A legjobb idő a legjobb százalékkal megoldott feladatok közül a "
       "legrövidebb; a százalékok a megoldott feladatokéi";
  // The sentence before is left without its full stop so that this clause can join it; the next
  // append ends it in both cases.
  if (s.practice > 0) h += ", a gyakorlás nélkül";
  h += ".</p>\n</section>\n";
}

void AppendProgress(std::string& h, const ClassSummary& s) {
  h += "<section>\n<h2>Fejlődés</h2>\n<p class=\"note\">A megoldott feladatok százaléka, "
       "balról jobbra a régebbitől az újabbig; sok feladatnál az egymás utáni feladatok "
       "csoportjainak átlaga.</p>\n<div class=\"charts\">\n";
  for (const PupilSummary& p : s.pupils) {
    h += "<figure><figcaption>" + PupilName(p) + "</figcaption>";
    // ProgressChart is called only with at least one value. Its result goes into the page
    // unescaped, as markup.
    if (p.progress.empty())
      h += "<p class=\"note\">Nincs megoldott feladat.</p>";
    else
      h += ProgressChart(p.progress);
    h += "</figure>\n";
  }
  h += "</div>\n</section>\n";
}

// The bars of the identities; the most confused one fills its bar.
void AppendKinds(std::string& h, const std::vector<KindCount>& kinds) {
  // Takes the first count as the largest, so `kinds` must come sorted with the most frequent
  // first: counts 8 and 4 give CountBar(8, 8) and CountBar(4, 8). With no kinds the 0 is never
  // used, as the loop does not run.
  const int most = kinds.empty() ? 0 : kinds.front().count;
  for (const KindCount& k : kinds) {
    h += "<div class=\"bar\"><span>" + Escaped(ReportIdentity(k.kind)) + "</span>" +
         CountBar(k.count, most) + "<span class=\"n\">" + std::to_string(k.count) +
         "</span></div>\n";
  }
}

// A pair with the values at which its two cards differ: what the teacher shows the class.
void AppendPair(std::string& h, const PairCount& pair) {
  h += "<li><b>" + Escaped(pair.first) + " ≠ " + Escaped(pair.second) + "</b> – " +
       std::to_string(pair.count) + " alkalommal<br>";
  Counterexample c;
  // The search gets the card texts as they are, because escaping would change the expressions;
  // escaping waits until the result is written. `c` is read only when the search succeeds.
  if (FindCounterexample(pair.first, pair.second, c))
    h += "Ellenpélda: <span class=\"ce\">" +
         Escaped(CounterexampleText(pair.first, pair.second, c)) + "</span>";
  else
    h += "<span class=\"note\">Ehhez a párhoz nem található ellenpélda.</span>";
  h += "</li>\n";
}

void AppendConfusions(std::string& h, const ClassSummary& s) {
  h += "<section>\n<h2>Mit kever össze az osztály?</h2>\n<p class=\"note\">Azok a rossz "
       "választások, amelyekben az azonosság egyik kártyája szerepelt.</p>\n";
  AppendKinds(h, s.kinds);
  h += "<h3>A leggyakrabban összekevert kártyák</h3>\n";
  if (s.pairs.empty()) {
    h += "<p class=\"note\">Nem volt rossz választás.</p>\n";
  } else {
    h += "<ol class=\"pairs\">\n";
    // Keeps the order of `s.pairs`, so the cut at kReportPairs leaves the most frequent ones only
    // if the summary sorted them so. Fewer pairs than the limit are all listed.
    for (std::size_t i = 0; i < s.pairs.size() && i < kReportPairs; ++i) AppendPair(h, s.pairs[i]);
    h += "</ol>\n";
  }
  h += "</section>\n";
}

void AppendUnreadable(std::string& h, const std::vector<int>& badLines) {
  h += "<section>\n<h2>Olvashatatlan sorok</h2>\n";
  if (badLines.empty())
    h += "<p>A napló minden sora olvasható volt.</p>\n";
  else
    h += "<p>" + std::to_string(badLines.size()) +
         " sort nem sikerült beolvasni, ezek kimaradtak a jelentésből. A sorok száma: " +
         LineList(badLines) + ".</p>\n";
  h += "</section>\n";
}

// A file as the list of files read says it: its rows, those an earlier file held, the
// lines it could not read.
void AppendSource(std::string& h, const ReportSource& f) {
  h += "<li><b>" + Escaped(f.name) + "</b>: ";
  // A reason in `unreadable` marks the file as not read, so its counts mean nothing; the item is
  // closed here and the rest skipped.
  if (!f.unreadable.empty()) {
    h += "a fájlt nem sikerült beolvasni (" + Escaped(f.unreadable) + ").</li>\n";
    return;
  }
  if (f.rows == 0)
    h += "egy sor sincs benne";
  else
    h += std::to_string(f.rows) + " sor";
  // Testing `repeated > 0` keeps an empty file, where 0 equals 0, out of this case. Of 12 rows, 12
  // repeated gives "mind", 5 gives "ebből 5", and 0 adds nothing.
  if (f.repeated > 0 && f.repeated == f.rows)
    h += ", mind szerepelt egy előző fájlban is";
  else if (f.repeated > 0)
    h += ", ebből " + std::to_string(f.repeated) + " egy előző fájlban is szerepelt";
  h += ". ";
  if (f.badLines.empty())
    h += "Minden sora olvasható volt.";
  else
    h += std::to_string(f.badLines.size()) +
         " sort nem sikerült beolvasni, ezek kimaradtak a jelentésből. A sorok száma: " +
         LineList(f.badLines) + ".";
  h += "</li>\n";
}

void AppendSources(std::string& h, const std::vector<ReportSource>& files) {
  h += "<section>\n<h2>Beolvasott fájlok</h2>\n<p class=\"note\">A jelentés ezekből a "
       "fájlokból készült. Egy sor, amely több fájlban is szerepel (például ha ugyanazt a "
       "fájlt kétszer adták be), csak egyszer számít.</p>\n<ul>\n";
  for (const ReportSource& f : files) AppendSource(h, f);
  h += "</ul>\n</section>\n";
}

std::string PageStart(const ClassSummary& s) {
  std::string h;
  // Only a capacity hint to spare reallocations: 30 pupils reserve 16384 + 30 * 2048 = 77824
  // bytes, and a longer page still grows.
  h.reserve(16384 + s.pupils.size() * 2048);
  AppendHead(h);
  AppendTotals(h, s);
  AppendPupils(h, s);
  AppendProgress(h, s);
  AppendConfusions(h, s);
  return h;
}

constexpr std::string_view kPageEnd = "</body>\n</html>\n";

// Takes the bad lines apart from the summary because its callers hold them in different places: in
// the summary itself, or in the ReportSource that TallyFile filled.
std::string LogPage(const ClassSummary& s, const std::vector<int>& badLines) {
  std::string h = PageStart(s);
  AppendUnreadable(h, badLines);
  h += "<p class=\"note\">A jelentés az eredmenyek.csv fájlból készült; a program "
       "semmit nem küld el sehova.</p>\n";
  h += kPageEnd;
  return h;
}

}  // namespace

std::string ReportHtml(const ClassSummary& s) { return LogPage(s, s.badLines); }

std::string ReportHtml(const ClassSummary& s, const std::vector<ReportSource>& files) {
  // A true answer also means that the list has exactly one element, so front() is valid here.
  if (IsTheLogAlone(files)) return LogPage(s, files.front().badLines);
  std::string h = PageStart(s);
  AppendSources(h, files);
  h += "<p class=\"note\">A jelentés a fenti fájlokból készült; a program semmit nem küld "
       "el sehova.</p>\n";
  h += kPageEnd;
  return h;
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Adds 32 to A–Z alone ('A' 65 becomes 'a' 97), whatever the locale. Other bytes must match
    // exactly, so "É" and "é" differ.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsTheLogAlone(const std::vector<ReportSource>& files) {
  // The size test comes first, since front() on an empty list is undefined. A log that could not
  // be read gives false, so the page names it with its reason.
  return files.size() == 1 && files.front().unreadable.empty() &&
         SameFileName(files.front().name, kLogFileName);
}

}  // namespace classlog
