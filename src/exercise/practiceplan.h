// The teacher's choice of the kinds a practice board deals, in two forms: the play
// folder's gyakorlas.txt, a plain text a teacher edits in Notepad (one line per kind:
// its number, then its identity), and the list of a web link (?gyakorlas=1,2,4,9).
// Only the formats: reading and writing the file belongs to the shell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The allowed kinds: bit kind-1 for each kind 1..16.
using KindMask = std::uint16_t;
inline constexpr KindMask kAllKinds = 0xFFFF;

constexpr KindMask KindBit(int kind) { return static_cast<KindMask>(1u << (kind - 1)); }
constexpr bool HasKind(KindMask kinds, int kind) {
  return kind >= 1 && kind <= 16 && (kinds & KindBit(kind)) != 0;
}

inline constexpr const char* kPlanFileName = "gyakorlas.txt";

// The file the game writes: Hungarian "#" lines that say how to use it, then every kind
// as "4  (a+b)² = a² + 2ab + b²"; UTF-8 with a byte-order mark and CRLF line ends, so
// that Notepad shows the accents right.
std::string PracticePlanTemplate();

// A line that is neither blank, nor a "#" line, nor led by a kind's number.
struct UnreadableLine {
  int number = 0;    // 1 for the first line of the file
  std::string text;  // as it stands, without its line end
};

struct PracticePlan {
  KindMask kinds = kAllKinds;  // never empty: with no kind left, all 16
  std::vector<UnreadableLine> unreadable;
};

// Reads the file as Notepad, a spreadsheet or any editor saved it: UTF-8 with or
// without a byte-order mark (UTF-16 with one too), LF, CRLF or CR line ends. Blank
// lines and lines whose first sign is "#" are skipped; a line led by a number 1..16
// allows that kind, whatever follows the number; every other line is unreadable.
// Blanks and a spreadsheet's quote before the first sign do not count, nor does a
// line of separators alone (";;;").
PracticePlan ReadPracticePlan(std::string_view contents);

// The console line (UTF-8, no line end) for an unreadable line: its number, why it is
// left out, and the start of its text.
std::string UnreadableLineText(const UnreadableLine& line);

// The kinds of a web link's list: "1,2,4,9" (blanks, ';' or '+' between numbers do
// as well); an empty value, or one with no valid number in it, allows all 16.
struct PracticeLink {
  KindMask kinds = kAllKinds;
  std::vector<std::string> invalid;  // the items that are no kind 1..16, as written
};
PracticeLink ReadPracticeLink(std::string_view value);

// The one line (UTF-8) the page prints in the browser console for the invalid items;
// "" when there are none.
std::string InvalidLinkItemsText(const std::vector<std::string>& invalid);
