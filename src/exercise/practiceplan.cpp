/*
 * Turns a plan file or a web link's list into a mask of allowed kinds, and words the messages
 * about what was left out. File bytes are brought to UTF-8 first, then cut into lines that are
 * each sorted as a kind, skipped or unreadable; a link's items are read directly. Both readers
 * gather kinds by OR, so duplicates and order make no difference, and a mask still zero at the end
 * becomes all kinds.
 */
#include "exercise/practiceplan.h"

#include "exercise/identities.h"
#include "gfx/text/codepage.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

constexpr std::string_view kHowTo[] = {
    "# Kalvora 2 - gyakorlás",
    "#",
    "# Amíg ez a fájl a játék mappájában van, a címképen ott a \"3 - Gyakorlás\"",
    "# gomb: gyakorlás óra nélkül, minden tévesztés magyarázatával.",
    "#",
    "# Minden sor egy azonosság: elöl a száma, utána maga az azonosság.",
    "# Amelyiket nem kéred, annak a sorát töröld, vagy írj elé egy # jelet.",
    "# Aztán mentsd el a fájlt: a játék minden alkalommal beolvassa, amikor a",
    "# címkép megjelenik. Ha egy azonosság sem marad, mind a 16 szerepel.",
    "# A gyakorlás kikapcsolása: töröld ezt a fájlt.",
};

// How much of an unreadable line the console quotes.
constexpr std::size_t kQuotedChars = 32;

// UTF-16 with its byte-order mark (Notepad's "Unicode", a spreadsheet's "Unicode
// text") as UTF-8; characters beyond the Basic Multilingual Plane become U+FFFD.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  // Starts behind the two bytes of the mark; an odd byte left at the end is dropped.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    char32_t c = static_cast<char32_t>(hi << 8 | lo);
    if (c >= 0xD800 && c <= 0xDFFF) {
      // Skipping the second half here makes a pair give one U+FFFD, not two.
      if (c < 0xDC00 && i + 3 < bytes.size()) i += 2;  // the pair's second half goes too
      c = 0xFFFD;
    }
    out += codepage::EncodeUtf8(c);
  }
  return out;
}

std::string AsUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == kBom) return std::string(bytes.substr(3));
  if (bytes.substr(0, 2) == "\xFF\xFE") return FromUtf16(bytes, false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return FromUtf16(bytes, true);
  return std::string(bytes);
}

// Blanks before the first sign, and the no-break space some editors put there.
std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  // The position never passes the end, since two bytes are skipped only when both matched; substr
  // would throw on a position beyond the size.
  for (;;) {
    if (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
      ++i;
    } else if (s.substr(i, 2) == "\xC2\xA0") {
      i += 2;
    } else {
      return i;
    }
  }
}

enum class LineKind { Skipped, Kind, Unreadable };

LineKind Classify(std::string_view line, int& kind) {
  std::size_t i = SkipBlanks(line, 0);
  // A spreadsheet quotes a cell that holds its separator.
  if (i < line.size() && line[i] == '"') i = SkipBlanks(line, i + 1);
  // Also guarantees that a character stands at i, so the tests below may index the line without
  // checking its length.
  if (line.find_first_not_of(" \t;,\"", i) == std::string_view::npos) return LineKind::Skipped;
  if (line[i] == '#') return LineKind::Skipped;
  if (line[i] < '0' || line[i] > '9') return LineKind::Unreadable;
  int value = 0;
  // The value stops growing once it is above 16, so a long run of digits cannot overflow: "12345"
  // goes 1, 12, 123 and stays there, to be refused below. Leading zeros do no harm, "04" is 4.
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    if (value <= 16) value = value * 10 + (line[i] - '0');
  if (value < 1 || value > 16) return LineKind::Unreadable;
  kind = value;
  return LineKind::Kind;
}

// The start of a line as the console can show it: characters the game's code page
// lacks (and control characters) as '?', a long line cut with "...".
std::string Quoted(std::string_view text) {
  std::string out;
  std::size_t i = 0, count = 0;
  // Counts decoded characters, not bytes, so an accented letter is not cut in half; DecodeUtf8
  // moves i on.
  while (i < text.size() && count < kQuotedChars) {
    const char32_t c = codepage::DecodeUtf8(text, i);
    out += c < 0x20 || c == 0x7F || codepage::FromUnicode(c) < 0 ? std::string("?")
                                                                 : codepage::EncodeUtf8(c);
    ++count;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace

std::string PracticePlanTemplate() {
  std::string file(kBom);
  for (const std::string_view line : kHowTo) file.append(line).append("\r\n");
  file += "\r\n";
  // The number leads the line because it is all that Classify reads of it when the file comes
  // back.
  for (int kind = 1; kind <= kKindCount; ++kind)
    file.append(std::to_string(kind)).append("  ").append(PlanIdentity(kind)).append("\r\n");
  return file;
}

PracticePlan ReadPracticePlan(std::string_view contents) {
  // Owns the converted bytes that each line below is a view of, which is why an unreadable line is
  // stored as a string of its own.
  const std::string text = AsUtf8(contents);
  PracticePlan plan;
  KindMask kinds = 0;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(start, end - start);
    // Skipped lines count too, so the number reported matches the one an editor shows.
    ++number;
    int kind = 0;
    switch (Classify(line, kind)) {
      case LineKind::Kind:
        kinds |= KindBit(kind);
        break;
      case LineKind::Unreadable:
        plan.unreadable.push_back({number, std::string(line)});
        break;
      case LineKind::Skipped:
        break;
    }
    // CRLF is stepped over as one line end; as two it would add an empty line and shift the
    // numbers after it. On a last line without a line end, start lands past the size and the loop
    // stops.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  plan.kinds = kinds != 0 ? kinds : kAllKinds;
  return plan;
}

std::string UnreadableLineText(const UnreadableLine& line) {
  return std::string("A ") + kPlanFileName + " " + std::to_string(line.number) +
         ". sora kimaradt, mert nem 1 és 16 közötti számmal vagy # jellel kezdődik: \"" +
         Quoted(line.text) + "\"";
}

PracticeLink ReadPracticeLink(std::string_view value) {
  PracticeLink link;
  KindMask kinds = 0;
  constexpr std::string_view kBetween = ", ;+\t";
  for (std::size_t start = 0; start < value.size();) {
    // Skips a whole run of separators, so "1,,4" gives two items and no empty one between them.
    start = value.find_first_not_of(kBetween, start);
    if (start == std::string_view::npos) break;
    std::size_t end = value.find_first_of(kBetween, start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view item = value.substr(start, end - start);
    int kind = 0;
    // A sign that is no digit sets 99, which ends the loop and marks the item invalid: "4x" goes
    // 4, 99. Stopping above 16 also keeps long numbers from overflowing.
    for (std::size_t i = 0; i < item.size() && kind <= 16; ++i)
      kind = item[i] >= '0' && item[i] <= '9' ? kind * 10 + (item[i] - '0') : 99;
    if (kind >= 1 && kind <= 16)
      kinds |= KindBit(kind);
    else
      link.invalid.emplace_back(item);
    start = end;
  }
  link.kinds = kinds != 0 ? kinds : kAllKinds;
  return link;
}

std::string InvalidLinkItemsText(const std::vector<std::string>& invalid) {
  if (invalid.empty()) return "";
  std::string items;
  for (const std::string& item : invalid) items += (items.empty() ? "" : ", ") + item;
  return "Kalvora 2: a ?gyakorlas= listában ezek nem 1 és 16 közötti számok, kimaradtak: " + items;
}
