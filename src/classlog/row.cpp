#include "classlog/row.h"

#include <cstdio>
#include <cstdlib>

namespace classlog {

std::string IsoTimeText(const RowTime& t) {
  const int offset = std::abs(t.offsetMinutes);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month,
                t.day, t.hour, t.minute, t.second, t.offsetMinutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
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
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string TextField(std::string_view text) {
  if (text.empty() || std::string_view("=+-@\t\r'").find(text[0]) == std::string_view::npos)
    return QuotedField(text);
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
  line += QuotedField(KindsText(row.picks));
  line += "\r\n";
  return line;
}

}  // namespace classlog
