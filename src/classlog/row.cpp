/*
 * Turns a Row into its line of the log. LogLine puts the fields in the order of the header in
 * kLogStart, and the helpers make each field's text first, then guard and quote it as needed.
 * Nothing is written to a file here, and no state is kept between calls.
 */
#include "classlog/row.h"

#include <cstdlib>
#include <utility>

namespace classlog {
namespace {

// A field of the time with zeros before it up to `width` digits, as the standard writes
// it; built by hand, so that the browser's game carries no formatting library.
void AppendDigits(std::string& text, int value, int width) {
  std::string digits = std::to_string(std::abs(value));
  if (value < 0) text += '-';
  // The test also keeps the unsigned subtraction from wrapping for a longer value, which is
  // written whole: 7 in width 2 gives "07", 123 gives "123".
  if (static_cast<int>(digits.size()) < width) text.append(width - digits.size(), '0');
  text += digits;
}

}  // namespace

std::string IsoTimeText(const RowTime& t) {
  // Split without its sign, which is written once in front: -90 gives "-01:30".
  const int offset = std::abs(t.offsetMinutes);
  std::string text;
  AppendDigits(text, t.year, 4);
  for (const auto& [separator, value] :
       {std::pair{'-', t.month}, {'-', t.day}, {'T', t.hour}, {':', t.minute}, {':', t.second}}) {
    text += separator;
    AppendDigits(text, value, 2);
  }
  text += t.offsetMinutes < 0 ? '-' : '+';
  AppendDigits(text, offset / 60, 2);
  text += ':';
  AppendDigits(text, offset % 60, 2);
  return text;
}

std::string_view ResultText(const Row& row) {
  if (row.practice) return row.solved ? "gyakorlás" : "gyakorlás, feladta";
  return row.solved ? "kész" : "feladta";
}

std::string QuotedField(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // Doubles a quote inside the field, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string TextField(std::string_view text) {
  if (text.empty() || std::string_view("=+-@\t\r'").find(text[0]) == std::string_view::npos)
    return QuotedField(text);
  // The apostrophe goes on before quoting, so that it lands inside the quotes: =A;B becomes
  // "'=A;B".
  std::string guarded(1, '\'');
  guarded.append(text);
  return QuotedField(guarded);
}

std::string PicksText(const std::vector<WrongPick>& picks) {
  std::string text;
  for (const WrongPick& pick : picks) {
    if (!text.empty()) text += " | ";
    text += pick.first + " ≠ " + pick.second;
  }
  return text;
}

// Keeps the order of PicksText, so the n-th entries of both fields describe the same pick.
std::string KindsText(const std::vector<WrongPick>& picks) {
  std::string text;
  for (const WrongPick& pick : picks) {
    if (!text.empty()) text += " | ";
    text += std::to_string(pick.firstKind) + ":" + std::to_string(pick.secondKind);
  }
  return text;
}

std::string LogLine(const Row& row) {
  std::string line;
  const auto field = [&line](std::string_view text) {
    line += text;
    line += ';';
  };
  field(QuotedField(row.time));
  field(TextField(row.name));
  field(TextField(row.login));
  field(TextField(row.host));
  field(ResultText(row));
  field(std::to_string(row.good));
  field(std::to_string(row.wrong));
  field(std::to_string(row.percent));
  field(std::to_string(row.seconds));
  field(TextField(PicksText(row.picks)));
  // The eleventh and last field is added without the `field` helper, as a ';' after it would start
  // a twelfth.
  line += QuotedField(KindsText(row.picks));
  line += "\r\n";
  return line;
}

}  // namespace classlog
