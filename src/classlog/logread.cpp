/*
 * Reads the text of a results log back into rows, allowing for what a spreadsheet may have changed
 * on saving. ReadLog finds the separator, cuts the text into records with NextRecord and lets
 * ToRow check and convert each one. Good rows go to the callback in file order, and the line
 * numbers of the others go to badLines. A record that spans lines and makes no row is cut again
 * line by line, so one open quote does not cost the rows after it.
 */
#include "classlog/logread.h"

#include <string>

namespace classlog {
namespace {

// One record of the file: its fields and the lines it spans.
struct Record {
  std::vector<std::string> fields;
  int firstLine = 0, lastLine = 0;
  // Byte offsets into the text being cut; end lies past the line end, so the stretch can be cut
  // again as it stands.
  std::size_t begin = 0, end = 0;
};

// Reads on inside a quoted field to its closing quote, which it takes; a doubled quote
// is one quote. A quoted field may span lines only where spanLines is set: otherwise an
// unclosed quote ends with its line, and the line end is left for the record.
void QuotedRest(std::string_view s, std::size_t& pos, int& line, bool spanLines,
                std::string& field) {
  while (pos < s.size()) {
    const char c = s[pos];
    if (c == '"') {
      if (pos + 1 < s.size() && s[pos + 1] == '"') {
        field += '"';
        pos += 2;
        continue;
      }
      ++pos;
      return;
    }
    if ((c == '\n' || c == '\r') && !spanLines) return;
    // A CRLF counts once, at its LF; a CR alone counts by itself.
    if (c == '\n' || (c == '\r' && (pos + 1 >= s.size() || s[pos + 1] != '\n'))) ++line;
    field += c;
    ++pos;
  }
}

// Reads the record at pos: RFC 4180, with a line end of LF, CRLF or CR.
void NextRecord(std::string_view s, std::size_t& pos, int& line, char separator, bool spanLines,
                Record& out) {
  out.fields.clear();
  // A record has at least one field even on an empty line; IsHeader relies on it when it reads
  // fields[0].
  out.fields.emplace_back();
  out.firstLine = line;
  out.begin = pos;
  bool atFieldStart = true;
  while (pos < s.size()) {
    const char c = s[pos];
    if (c == '\r' || c == '\n') {
      pos += (c == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') ? 2 : 1;
      out.end = pos;
      // Taken before the count moves on, so a record on one line has firstLine equal to lastLine,
      // which ReadLog tests.
      out.lastLine = line;
      ++line;
      return;
    }
    ++pos;
    if (c == separator) {
      out.fields.emplace_back();
      atFieldStart = true;
      continue;
    }
    // A quote opens a quoted field only as its first character: ab"c keeps its quote. Text after
    // the closing quote is still added, so "ab"c reads as abc.
    if (c == '"' && atFieldStart)
      QuotedRest(s, pos, line, spanLines, out.fields.back());
    else
      out.fields.back() += c;
    atFieldStart = false;
  }
  out.end = pos;
  out.lastLine = line;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Digits of a count; a spreadsheet may add a fraction of zeros ("12,0").
bool ReadCount(std::string_view text, int& value) {
  text = Trim(text);
  const std::size_t point = text.find_first_of(".,");
  if (point != std::string_view::npos) {
    // "12,0" and "12," both give 12, while "12,5" is refused.
    if (text.find_first_not_of('0', point + 1) != std::string_view::npos) return false;
    text = text.substr(0, point);
  }
  // Nine digits are at most 999999999, which fits an int, so the sum below cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// A run of 1..maxDigits digits at text[i]; advances i.
bool Digits(std::string_view text, std::size_t& i, int maxDigits, int& value) {
  // Digits beyond maxDigits stay unread for the caller: "2026" with a limit of 2 gives 20 and
  // leaves i at the second 2.
  const std::size_t start = i;
  value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' &&
         i - start < static_cast<std::size_t>(maxDigits))
    value = value * 10 + (text[i++] - '0');
  return i > start;
}

bool Take(std::string_view text, std::size_t& i, char c) {
  if (i < text.size() && text[i] == c) {
    ++i;
    return true;
  }
  return false;
}

// Days since 1970-01-01 of a date of the Gregorian calendar.
long long DaysFromCivil(int y, int m, int d) {
  // The year is counted from March, so January and February belong to the one before and a leap
  // day comes last.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 itself: y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 =
  // 0.
  return static_cast<long long>(era) * 146097 + doe - 719468;
}

// Splits two parallel lists at '|': pairs of card texts joined by ≠, and pairs of kinds such as
// "3:5". They belong together by position, so the lists must be equally long. On false, picks may
// hold part of the result.
bool SplitPicks(std::string_view texts, std::string_view kinds, std::vector<WrongPick>& picks) {
  picks.clear();
  texts = Trim(texts);
  kinds = Trim(kinds);
  // Both empty means a row without wrong picks; only one empty is an error.
  if (texts.empty() || kinds.empty()) return texts.empty() && kinds.empty();
  constexpr std::string_view kUnequal = "≠";
  for (;;) {
    const std::size_t bar = texts.find('|');
    const std::string_view pick = texts.substr(0, bar);
    const std::size_t sign = pick.find(kUnequal);
    if (sign == std::string_view::npos) return false;
    WrongPick p;
    p.first = Trim(pick.substr(0, sign));
    p.second = Trim(pick.substr(sign + kUnequal.size()));
    if (p.first.empty() || p.second.empty()) return false;
    picks.push_back(std::move(p));
    if (bar == std::string_view::npos) break;
    texts.remove_prefix(bar + 1);
  }
  std::size_t n = 0;
  for (;;) {
    const std::size_t bar = kinds.find('|');
    const std::string_view pair = Trim(kinds.substr(0, bar));
    // "3:5", or a time a spreadsheet made of it ("3:05", "03:05:00", "01:14:00 PM").
    std::size_t i = 0;
    int k1 = 0, k2 = 0, rest = 0;
    if (!Digits(pair, i, 2, k1) || !Take(pair, i, ':') || !Digits(pair, i, 2, k2)) return false;
    // A seconds part is accepted only if it is zero, as it carries no kind.
    if (Take(pair, i, ':') && (!Digits(pair, i, 2, rest) || rest != 0)) return false;
    const std::string_view half = Trim(pair.substr(i));
    // Undoes a 12-hour clock: "01:14:00 PM" becomes 13 and 14, while 12 PM stays 12.
    if (half == "PM" && k1 < 12)
      k1 += 12;
    else if (!half.empty() && half != "AM" && half != "PM")
      return false;
    // The check of n comes before picks[n] is touched, so more kinds than texts fail here; fewer
    // fail at the final comparison.
    if (k1 < 1 || k1 > 16 || k2 < 1 || k2 > 16 || n >= picks.size()) return false;
    picks[n].firstKind = k1;
    picks[n].secondKind = k2;
    ++n;
    if (bar == std::string_view::npos) break;
    kinds.remove_prefix(bar + 1);
  }
  return n == picks.size();
}

// Fills out as it goes, so after false it may be half changed. ReadLog reuses one row for the
// whole file and hands it on only after true, when all fields have been set anew.
bool ToRow(const std::vector<std::string>& f, ReadRow& out) {
  // The first nine fields are required; the two for the wrong picks may be missing, which reads as
  // none.
  if (f.size() < 9) return false;
  // Further columns are tolerated as long as they are blank.
  for (std::size_t i = kColumns; i < f.size(); ++i)
    if (!Trim(f[i]).empty()) return false;
  Row& row = out.row;
  row.time = Trim(f[0]);
  if (!ReadTime(row.time, out.when)) return false;
  row.name = UnguardedText(f[1]);
  row.login = UnguardedText(f[2]);
  row.host = UnguardedText(f[3]);
  const std::string_view result = Trim(f[4]);
  if (result == "kész" || result == "gyakorlás")
    row.solved = true;
  else if (result == "feladta" || result == "gyakorlás, feladta")
    row.solved = false;
  else
    return false;
  // True for both practice results, finished or given up, since both begin with this word.
  row.practice = result.rfind("gyakorlás", 0) == 0;
  if (!ReadCount(f[5], row.good) || !ReadCount(f[6], row.wrong) || !ReadCount(f[7], row.percent) ||
      !ReadCount(f[8], row.seconds))
    return false;
  const std::string_view picks = f.size() > 9 ? UnguardedText(f[9]) : std::string_view();
  const std::string_view kinds = f.size() > 10 ? std::string_view(f[10]) : std::string_view();
  return SplitPicks(picks, kinds, row.picks);
}

bool IsBlank(const Record& r) {
  for (const std::string& field : r.fields)
    if (!Trim(field).empty()) return false;
  return true;
}

bool IsHeader(const Record& r) { return Trim(r.fields[0]) == "időpont"; }

// The separator the file's first line uses: ';' as written; a spreadsheet of another
// language may have saved ',' or tabs.
char SeparatorOf(std::string_view s) {
  const std::string_view first = s.substr(0, s.find_first_of("\r\n"));
  // The order decides when several occur: a first line with both ';' and ',' is split at ';'.
  for (const char c : {';', '\t', ','})
    if (first.find(c) != std::string_view::npos) return c;
  return ';';
}

}  // namespace

bool ReadTime(std::string_view text, long long& when) {
  text = Trim(text);
  std::size_t i = 0;
  int year, month, day, hour, minute, second = 0;
  // The year needs exactly four digits; month, day, hour, minute and second may have one or two.
  if (!Digits(text, i, 4, year) || i != 4) return false;
  const char dateSeparator = i < text.size() ? text[i] : 0;
  if (dateSeparator != '-' && dateSeparator != '.' && dateSeparator != '/') return false;
  ++i;
  // Both date separators must be the same, so "2026-12.25" is refused.
  if (!Digits(text, i, 2, month) || !Take(text, i, dateSeparator) || !Digits(text, i, 2, day))
    return false;
  Take(text, i, '.');  // 2026.12.25.
  if (!Take(text, i, 'T'))
    while (Take(text, i, ' ')) {
    }
  if (!Digits(text, i, 2, hour) || !Take(text, i, ':') || !Digits(text, i, 2, minute)) return false;
  if (Take(text, i, ':') && !Digits(text, i, 2, second)) return false;
  int offset = 0;
  while (Take(text, i, ' ')) {
  }
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    const int sign = text[i++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    if (!Digits(text, i, 2, oh)) return false;
    Take(text, i, ':');
    // The offset's minutes and its colon are optional: "+02:00", "+0200" and "+02" all give 120
    // minutes.
    if (i < text.size() && !Digits(text, i, 2, om)) return false;
    offset = sign * (oh * 60 + om);
  } else {
    Take(text, i, 'Z');
  }
  // Anything left unread makes the time invalid. Second 60 is let through for a leap second.
  if (i != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
      minute > 59 || second > 60)
    return false;
  // Subtracting the offset turns local time into UTC: 10:00 at +02:00 counts as 08:00. A time
  // without an offset is taken as UTC.
  when = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
         static_cast<long long>(offset) * 60;
  return true;
}

// Removes one leading apostrophe, but only before a character of the list: '=x gives =x, while 'n
// stays whole. The result is a view into the caller's text, which must outlive it.
std::string_view UnguardedText(std::string_view field) {
  if (field.size() >= 2 && field[0] == '\'' &&
      std::string_view("=+-@\t\r'").find(field[1]) != std::string_view::npos)
    field.remove_prefix(1);
  return field;
}

void ReadLog(std::string_view contents, const std::function<void(const ReadRow&)>& take,
             std::vector<int>& badLines) {
  std::string_view s = contents;
  // A UTF-8 byte order mark would otherwise stick to the first field, and the header would not be
  // recognised.
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  const char separator = SeparatorOf(s);
  std::size_t pos = 0;
  int line = 1;
  Record record;
  ReadRow row;
  while (pos < s.size()) {
    NextRecord(s, pos, line, separator, true, record);
    // Tested on every record, so a header repeated further down, as in joined files, is not
    // reported as a bad line.
    if (IsBlank(record) || IsHeader(record)) continue;
    row.line = record.firstLine;
    if (ToRow(record.fields, row)) {
      take(row);
      continue;
    }
    if (record.firstLine == record.lastLine) {
      badLines.push_back(record.firstLine);
      continue;
    }
    // A quote left open, as in a line torn off mid-field, took in the lines after it:
    // read those lines one by one instead.
    const std::string_view span = s.substr(record.begin, record.end - record.begin);
    // The outer pos and line already stand after this span, so only the span is read again, and
    // its lines are numbered from the record's first one.
    std::size_t at = 0;
    int spanLine = record.firstLine;
    while (at < span.size()) {
      NextRecord(span, at, spanLine, separator, false, record);
      if (IsBlank(record) || IsHeader(record)) continue;
      row.line = record.firstLine;
      if (ToRow(record.fields, row))
        take(row);
      else
        badLines.push_back(record.firstLine);
    }
  }
}

// One list for each readable row whose name matches exactly, in file order, with the kinds of each
// pick side by side: picks 3:5 and 1:2 give 3, 5, 1, 2. A row without picks gives an empty list,
// and bad lines are dropped.
std::vector<std::vector<int>> ConfusedKindsOf(std::string_view contents, std::string_view name) {
  std::vector<std::vector<int>> rows;
  std::vector<int> badLines;
  ReadLog(
      contents,
      [&rows, name](const ReadRow& r) {
        if (r.row.name != name) return;
        std::vector<int>& kinds = rows.emplace_back();
        for (const WrongPick& pick : r.row.picks) {
          kinds.push_back(pick.firstKind);
          kinds.push_back(pick.secondKind);
        }
      },
      badLines);
  return rows;
}

}  // namespace classlog
