// Card texts and numbers as spoken Hungarian.
#include "speech/reading.h"

#include <memory>
#include <vector>

#include "gfx/text/codepage.h"

namespace {

constexpr std::uint8_t kSquare = 0xFD;  // "²" in the code page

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
  const int hundreds = n / 100, tens = n % 100 / 10, units = n % 10;
  if (hundreds == 1) words += "száz";
  if (hundreds > 1) words += UnitWord(hundreds, true) + "száz";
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

// A card text as a small expression: terms joined by signs, each a product of
// factors, a factor a number, a letter or a bracket, any of them squared.
struct Expression;

struct Factor {
  enum Kind : std::uint8_t { Number, Letter, Group } kind = Number;
  int value = 0;  // a Number's value, a Letter's character
  std::unique_ptr<Expression> group;
  bool squared = false;
  bool dotBefore = false;  // written with a "." after the factor before it
};

struct Term {
  bool negative = false;
  std::vector<Factor> factors;
};

struct Expression {
  std::vector<Term> terms;
};

class Parser {
 public:
  explicit Parser(TextView text) : text_(text) {}

  // False when the text is not an expression of this shape.
  bool ParseWhole(Expression& e) { return ParseExpression(e) && Peek() < 0; }

 private:
  int Peek() {
    while (at_ < text_.length && text_.chars[at_] == ' ') ++at_;
    return at_ < text_.length ? text_.chars[at_] : -1;
  }
  void Skip() { ++at_; }

  bool ParseExpression(Expression& e) {
    bool first = true;
    for (;;) {
      Term term;
      const int c = Peek();
      if (c == '+' || c == '-') {
        term.negative = c == '-';
        Skip();
      } else if (!first) {
        return true;
      }
      if (!ParseTerm(term)) return false;
      e.terms.push_back(std::move(term));
      first = false;
    }
  }

  bool ParseTerm(Term& term) {
    bool dot = false;
    for (;;) {
      Factor f;
      f.dotBefore = dot;
      const int c = Peek();
      if (c >= '0' && c <= '9') {
        f.kind = Factor::Number;
        while (at_ < text_.length && text_.chars[at_] >= '0' && text_.chars[at_] <= '9') {
          f.value = f.value * 10 + (text_.chars[at_] - '0');
          if (f.value > 32767) return false;
          Skip();
        }
      } else if (c == 'a' || c == 'b') {
        f.kind = Factor::Letter;
        f.value = c;
        Skip();
      } else if (c == '(') {
        Skip();
        f.kind = Factor::Group;
        f.group = std::make_unique<Expression>();
        if (!ParseExpression(*f.group) || Peek() != ')') return false;
        Skip();
      } else {
        return false;  // a sign, a stray "." or the end where a factor must stand
      }
      if (at_ < text_.length && text_.chars[at_] == kSquare) {
        f.squared = true;
        Skip();
      }
      term.factors.push_back(std::move(f));
      const int next = Peek();
      dot = next == '.';
      if (dot) {
        Skip();
      } else if (next < 0 || next == '+' || next == '-' || next == ')') {
        return true;
      }
    }
  }

  TextView text_;
  int at_ = 0;
};

std::string Read(const Expression& e, bool whole);

// A number right before a letter is its coefficient ("négy a"); every other pair of
// factors is a product said aloud.
bool Juxtaposed(const Factor& before, const Factor& f) {
  if (f.kind == Factor::Group) return false;
  if (!f.dotBefore) return true;
  return before.kind == Factor::Number && !before.squared && f.kind == Factor::Letter;
}

std::string ReadTerm(const Term& term, bool wholeExpression) {
  const std::vector<Factor>& fs = term.factors;
  // A squared bracket standing alone needs no "zárójel": "az egész" closes it.
  if (wholeExpression && fs.size() == 1 && fs[0].kind == Factor::Group && fs[0].squared)
    return Read(*fs[0].group, false) + ", az egész négyzeten";
  std::string words;
  for (std::size_t i = 0; i < fs.size(); ++i) {
    const Factor& f = fs[i];
    if (i > 0) {
      if (Juxtaposed(fs[i - 1], f)) {
        words += ' ';
      } else {
        // After a bracket the pause closes it.
        words += fs[i - 1].kind == Factor::Group ? ", szorozva " : " szorozva ";
      }
    }
    switch (f.kind) {
      case Factor::Number: {
        const bool beforeNoun = i + 1 < fs.size() && Juxtaposed(f, fs[i + 1]);
        words += NumberWords(f.value, beforeNoun && !f.squared);
        break;
      }
      case Factor::Letter:
        words += static_cast<char>(f.value);
        break;
      case Factor::Group:
        words += "zárójelben " + Read(*f.group, false);
        if (f.squared) words += ", az egész négyzeten";
        break;
    }
    if (f.squared && f.kind != Factor::Group) words += " négyzet";
  }
  return words;
}

std::string Read(const Expression& e, bool whole) {
  std::string words;
  for (std::size_t i = 0; i < e.terms.size(); ++i) {
    const Term& t = e.terms[i];
    if (i > 0) {
      // A bracket ending a term before another term is closed aloud.
      const Factor& last = e.terms[i - 1].factors.back();
      words += last.kind == Factor::Group && !last.squared ? ", zárójel bezárva, " : " ";
      words += t.negative ? "mínusz " : "plusz ";
    } else if (t.negative) {
      words += "mínusz ";
    }
    words += ReadTerm(t, whole && e.terms.size() == 1 && !t.negative);
  }
  return words;
}

// Sign by sign, for a text of another shape.
std::string Spell(TextView text) {
  std::string words;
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
          if (end - i > 4) digitsUntil = end;
          const int run = i < digitsUntil ? 1 : end - i;
          int value = 0;
          for (int k = 0; k < run; ++k) value = value * 10 + (text.chars[i + k] - '0');
          i += run - 1;
          word = NumberWords(value);
        } else {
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
  if (n < -999999 || n > 999999) return std::to_string(n);
  if (n < 0) return "mínusz " + NumberWords(-n, beforeNoun);
  if (n == 0) return "nulla";
  const int thousands = n / 1000, rest = n % 1000;
  std::string words;
  if (thousands == 1) words = "ezer";
  if (thousands > 1) words = Below1000(thousands, true) + "ezer";
  // Above two thousand the thousands stand apart: "kétezer-egy".
  if (rest > 0 && n > 2000) words += '-';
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
  if (Parser(text).ParseWhole(e) && !e.terms.empty()) return Read(e, true);
  return Spell(text);
}

std::string CardReading(const Card& card) { return ReadExpression(card.text); }
