// Card texts and numbers as spoken Hungarian.
#include "speech/reading.h"

#include "exercise/expression.h"
#include "gfx/text/codepage.h"

namespace {

constexpr std::uint8_t kSquare = 0xFD;  // "²" in the code page

// Takes 0..9; zero is an empty word, so that it adds nothing inside a longer number.
std::string UnitWord(int u, bool beforeNoun) {
  static const char* const kUnits[] = {"",   "egy", "kettő", "három", "négy",
                                       "öt", "hat", "hét",   "nyolc", "kilenc"};
  if (u == 2 && beforeNoun) return "két";
  return kUnits[u];
}

// 1..999; multipliers of "száz" and "ezer" always take "két".
std::string Below1000(int n, bool beforeNoun) {
  static const char* const kTens[] = {"",      "tíz",    "húsz",   "harminc",  "negyven",
                                      "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
  std::string words;
  // Splits the number into digits: 212 gives 2, 1 and 2, read as "kétszáz" + "tizen" + "kettő".
  // Zero would give an empty string, so callers leave it out.
  const int hundreds = n / 100, tens = n % 100 / 10, units = n % 10;
  if (hundreds == 1) words += "száz";
  if (hundreds > 1) words += UnitWord(hundreds, true) + "száz";
  // Ten and twenty have one form standing alone and another before a unit: 20 is "húsz", but 23 is
  // "huszonhárom". The table therefore serves them only when the units are zero.
  if (units == 0) {
    words += kTens[tens];
  } else {
    if (tens == 1) words += "tizen";
    if (tens == 2) words += "huszon";
    if (tens > 2) words += kTens[tens];
    words += UnitWord(units, beforeNoun);
  }
  return words;
}

const ExpressionNode& Node(const Expression& e, NodeIndex i) { return e.nodes[i]; }

// a and b as the cards write them; the letters of an identity's general form by their
// Hungarian names, which every engine says alike.
std::string LetterWord(std::int16_t c) {
  switch (c) {
    case 'x':
      return "iksz";
    case 'y':
      return "ipszilon";
    case 'p':
      return "pé";
    case 'q':
      return "kú";
    case 'r':
      return "er";
    default:
      return std::string(1, static_cast<char>(c));
  }
}

// `first` must be a real node; the chain is followed without a check for an empty one.
NodeIndex LastOf(const Expression& e, NodeIndex first) {
  while (Node(e, first).next != kNoNode) first = Node(e, first).next;
  return first;
}

std::string ReadSum(const Expression& e, NodeIndex sum, bool whole);

// A number right before a letter is its coefficient ("négy a"); every other pair of
// factors is a product said aloud.
bool Juxtaposed(const ExpressionNode& before, const ExpressionNode& f) {
  // A bracket is always announced as a product, even when written directly after its neighbour, so
  // this test comes before the one on the join.
  if (f.kind == NodeKind::Bracket) return false;
  if (f.join == FactorJoin::Juxtaposed) return true;
  return before.kind == NodeKind::Number && !before.squared && f.kind == NodeKind::Letter;
}

std::string ReadTerm(const Expression& e, const ExpressionNode& term, bool wholeExpression) {
  // Relies on the term having at least one factor.
  const ExpressionNode& head = Node(e, term.first);
  // A squared bracket standing alone needs no "zárójel": "az egész" closes it.
  if (wholeExpression && head.next == kNoNode && head.kind == NodeKind::Bracket && head.squared)
    return ReadSum(e, head.first, false) + ", az egész négyzeten";
  std::string words;
  const ExpressionNode* before = nullptr;
  for (NodeIndex i = term.first; i != kNoNode; i = Node(e, i).next) {
    const ExpressionNode& f = Node(e, i);
    if (before != nullptr) {
      if (Juxtaposed(*before, f)) {
        words += ' ';
      } else {
        // After a bracket the pause closes it.
        words += before->kind == NodeKind::Bracket ? ", szorozva " : " szorozva ";
      }
    }
    switch (f.kind) {
      case NodeKind::Number: {
        // The short form "két" is used only when the next factor is spoken straight after the
        // number: "2a" is "két a". A squared number is followed by "négyzet" instead, so 2² keeps
        // "kettő".
        const bool beforeNoun = f.next != kNoNode && Juxtaposed(f, Node(e, f.next));
        words += NumberWords(f.value, beforeNoun && !f.squared);
        break;
      }
      case NodeKind::Letter:
        words += LetterWord(f.value);
        break;
      case NodeKind::Bracket:
        words += "zárójelben " + ReadSum(e, f.first, false);
        if (f.squared) words += ", az egész négyzeten";
        break;
      default:
        break;
    }
    // A bracket's square was already said in its own case above; repeating it here would square it
    // twice.
    if (f.squared && f.kind != NodeKind::Bracket) words += " négyzet";
    before = &f;
  }
  return words;
}

std::string ReadSum(const Expression& e, NodeIndex sum, bool whole) {
  std::string words;
  // Relies on the sum having at least one term, as the next line looks at its sibling.
  const NodeIndex first = Node(e, sum).first;
  const bool single = Node(e, first).next == kNoNode;
  for (NodeIndex i = first, before = kNoNode; i != kNoNode; before = i, i = Node(e, i).next) {
    const ExpressionNode& t = Node(e, i);
    const bool negative = t.sign == Sign::Minus;
    if (before != kNoNode) {
      // A bracket ending a term before another term is closed aloud.
      const ExpressionNode& last = Node(e, LastOf(e, Node(e, before).first));
      words += last.kind == NodeKind::Bracket && !last.squared ? ", zárójel bezárva, " : " ";
      words += negative ? "mínusz " : "plusz ";
    } else if (negative) {
      words += "mínusz ";
    }
    // The short form without "zárójelben" is allowed only for a lone positive term. In "-(a+b)²"
    // the minus would otherwise seem to belong to a alone.
    words += ReadTerm(e, t, whole && single && !negative);
  }
  return words;
}

// Sign by sign, for a text of another shape.
std::string Spell(TextView text) {
  std::string words;
  // End of a long digit run being read one digit at a time; zero while there is none.
  int digitsUntil = 0;
  for (int i = 0; i < text.length; ++i) {
    const std::uint8_t c = text.chars[i];
    std::string word;
    switch (c) {
      case ' ':
        continue;
      case '+':
        word = "plusz";
        break;
      case '-':
        word = "mínusz";
        break;
      case '.':
        word = "szorozva";
        break;
      case '(':
        word = "nyitó zárójel";
        break;
      case ')':
        word = "záró zárójel";
        break;
      case kSquare:
        word = "négyzet";
        break;
      default:
        if (c >= '0' && c <= '9') {
          // Up to four digits as one number, a longer run digit by digit.
          int end = i;
          while (end < text.length && text.chars[end] >= '0' && text.chars[end] <= '9') ++end;
          // Remembers the end of the run, because the remainder soon becomes short enough to pass
          // as a number. In "12345" the run of five sets the end to 5; at the second digit only
          // four are left, but i is still below 5, so they too are read singly.
          if (end - i > 4) digitsUntil = end;
          const int run = i < digitsUntil ? 1 : end - i;
          int value = 0;
          for (int k = 0; k < run; ++k) value = value * 10 + (text.chars[i + k] - '0');
          // The loop adds one itself, so only the other digits of the run are skipped here.
          i += run - 1;
          word = NumberWords(value);
        } else {
          // Any other sign, a letter for instance, is said as itself, converted from the code
          // page.
          word = codepage::ToUtf8(c);
        }
    }
    if (!words.empty()) words += ' ';
    words += word;
  }
  return words;
}

}  // namespace

std::string NumberWords(int n, bool beforeNoun) {
  // Beyond this range the number is given in digits. The limit keeps the thousands within 1..999
  // for Below1000 and makes the negation on the next line free of overflow.
  if (n < -999999 || n > 999999) return std::to_string(n);
  if (n < 0) return "mínusz " + NumberWords(-n, beforeNoun);
  if (n == 0) return "nulla";
  const int thousands = n / 1000, rest = n % 1000;
  std::string words;
  if (thousands == 1) words = "ezer";
  // The thousands count stands before "ezer", so it takes "két": 12000 is "tizenkétezer".
  if (thousands > 1) words = Below1000(thousands, true) + "ezer";
  // Above two thousand the thousands stand apart: "kétezer-egy".
  if (rest > 0 && n > 2000) words += '-';
  // Only the tail meets the noun, so `beforeNoun` goes here: 2002 ends in "két" before a noun and
  // in "kettő" alone. 1001 has no hyphen and becomes "ezeregy".
  if (rest > 0) words += Below1000(rest, beforeNoun);
  return words;
}

std::string OrdinalWords(int n) {
  static const char* const kOrdinals[] = {"első",       "második", "harmadik", "negyedik",
                                          "ötödik",     "hatodik", "hetedik",  "nyolcadik",
                                          "kilencedik", "tizedik"};
  if (n >= 1 && n <= 10) return kOrdinals[n - 1];
  return std::to_string(n) + ".";
}

std::string ReadExpression(TextView text) {
  Expression e;
  // The whole text is the outermost sum, which permits the short reading of a lone squared
  // bracket.
  if (ParseExpression(text, e)) return ReadSum(e, e.root, true);
  return Spell(text);
}

std::string ReadGeneralForm(TextView text) {
  Expression e;
  // Differs from ReadExpression only in the parser, which is the one for general forms.
  if (ParseGeneralForm(text, e)) return ReadSum(e, e.root, true);
  return Spell(text);
}

std::string CardReading(const Card& card) { return ReadExpression(card.text); }
