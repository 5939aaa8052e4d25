// The card texts and numbers as Hungarian speech: what the pupil hears for every kind
// in both forms, and that every reading the catalogue can give means its expression.
#include "speech/reading.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "support/catalogue.h"

namespace {

// Checks Hungarian readings in three ways: number words alone, tables that pair a text with its
// exact words, and a walk over the whole catalogue that judges a reading by its meaning. For the
// card table, Build scripts the random draw and BuildCardText writes the text into
// board.cells[0][0], where CardReading picks it up; each build reuses that one cell, so a card
// must be checked before the next is built. For the walk, Listener turns the spoken words back
// into a number, which must equal what IdentityValue computes from the algebra.
TEST(NumberWords, CardinalsWithTwoAsKetBeforeANoun) {
  const struct {
    int n;
    bool beforeNoun;
    const char* words;
  } cases[] = {
      {0, false, "nulla"},
      {1, false, "egy"},
      {2, false, "kettő"},
      {2, true, "két"},
      {10, false, "tíz"},
      {11, false, "tizenegy"},
      {12, true, "tizenkét"},
      {12, false, "tizenkettő"},
      {20, false, "húsz"},
      {22, true, "huszonkét"},
      {30, false, "harminc"},
      {45, false, "negyvenöt"},
      {81, false, "nyolcvanegy"},
      {99, false, "kilencvenkilenc"},
      {100, false, "száz"},
      {200, true, "kétszáz"},
      {222, false, "kétszázhuszonkettő"},
      {999, false, "kilencszázkilencvenkilenc"},
      {1000, false, "ezer"},
      {1999, false, "ezerkilencszázkilencvenkilenc"},
      {2000, false, "kétezer"},
      {2001, false, "kétezer-egy"},
      {32767, false, "harminckétezer-hétszázhatvanhét"},
      {-5, false, "mínusz öt"},
      {-32768, false, "mínusz harminckétezer-hétszázhatvannyolc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberWords(c.n, c.beforeNoun), c.words)
        << c.n << (c.beforeNoun ? " before noun" : "");
  }
}

// The ordinals tested up to 10 are spelled out, while 11 comes back as a figure with a full stop.
// The four rows and columns of a board and the ten places of the list of the best stay within the
// spelled range.
TEST(OrdinalWords, PlacesAndPositions) {
  EXPECT_EQ(OrdinalWords(1), "első");
  EXPECT_EQ(OrdinalWords(2), "második");
  EXPECT_EQ(OrdinalWords(4), "negyedik");
  EXPECT_EQ(OrdinalWords(5), "ötödik");
  EXPECT_EQ(OrdinalWords(10), "tizedik");
  EXPECT_EQ(OrdinalWords(11), "11.");
}

// The first eight fields go to Build; the two strings are then compared in turn. text shows that
// the intended branch of the catalogue was taken, and reading is what must be said for it.
struct ReadingCase {
  // In the rows of kinds 13 to 16, outerRoll decides whether the outer factor carries an a: with p
  // = 3, roll 7 gives "3 . (2a+5b)" and roll 2 gives "3a . (2a+5b)". With p = 1 the factor is a
  // bare a even at roll 7.
  int kind, form, p, q, r, outerRoll;
  char draw;  // 'R' one RandomReal, 'k' one RandomInt(3), '-' none
  // The scripted outcome of the draw, ignored for '-'. In kinds 2 and 4, 0.1 yields the expanded
  // sum and 0.9 the two equal brackets. For 'k' it holds 0, 1 or 2: kind 8 with p = 2 and q = 3
  // then gives "2.3.a.a", "6.a.a" or "2.3.a²".
  double value;
  const char* text;
  const char* reading;
};

// Every kind in both forms, every shape of text the catalogue builds.
const ReadingCase kReadings[] = {
    {1, 1, 1, 1, 1, 1, '-', 0, "a²-b²", "a négyzet mínusz b négyzet"},
    {1, 2, 1, 1, 1, 1, '-', 0, "(a-b).(a+b)",
     "zárójelben a mínusz b, szorozva zárójelben a plusz b"},
    {2, 1, 1, 1, 1, 1, '-', 0, "(a-b)²", "a mínusz b, az egész négyzeten"},
    {2, 2, 1, 1, 1, 1, 'R', 0.1, "a² - 2ab + b²", "a négyzet mínusz két a b plusz b négyzet"},
    {2, 2, 1, 1, 1, 1, 'R', 0.9, "(a-b).(a-b)",
     "zárójelben a mínusz b, szorozva zárójelben a mínusz b"},
    {3, 1, 1, 1, 1, 1, '-', 0, "a²", "a négyzet"},
    {3, 2, 1, 1, 1, 1, '-', 0, "a.a", "a szorozva a"},
    {4, 1, 1, 1, 1, 1, '-', 0, "(a+b)²", "a plusz b, az egész négyzeten"},
    {4, 2, 1, 1, 1, 1, 'R', 0.1, "a² + 2ab + b²", "a négyzet plusz két a b plusz b négyzet"},
    {4, 2, 1, 1, 1, 1, 'R', 0.9, "(a+b).(a+b)",
     "zárójelben a plusz b, szorozva zárójelben a plusz b"},
    {5, 1, 2, 3, 1, 1, '-', 0, "4.a² - 9.b²", "négy a négyzet mínusz kilenc b négyzet"},
    {5, 2, 2, 3, 1, 1, '-', 0, "(2a-3b).(2a+3b)",
     "zárójelben két a mínusz három b, szorozva zárójelben két a plusz három b"},
    {5, 1, 1, 3, 1, 1, '-', 0, "a² - 9.b²", "a négyzet mínusz kilenc b négyzet"},
    {5, 1, 3, 1, 1, 1, '-', 0, "9.a² - b²", "kilenc a négyzet mínusz b négyzet"},
    {5, 2, 3, 1, 1, 1, '-', 0, "(3a-b).(3a+b)",
     "zárójelben három a mínusz b, szorozva zárójelben három a plusz b"},
    {6, 1, 1, 2, 1, 1, '-', 0, "(a-2b)²", "a mínusz két b, az egész négyzeten"},
    {6, 2, 1, 2, 1, 1, 'R', 0.1, "a² - 4.ab + 4b²",
     "a négyzet mínusz négy a b plusz négy b négyzet"},
    {6, 2, 4, 1, 1, 1, 'R', 0.1, "(4a-b).(4a-b)",
     "zárójelben négy a mínusz b, szorozva zárójelben négy a mínusz b"},
    {7, 1, 2, 3, 1, 1, '-', 0, "(2a+3b)²", "két a plusz három b, az egész négyzeten"},
    {7, 2, 2, 3, 1, 1, 'R', 0.1, "4a² + 12.ab + 9b²",
     "négy a négyzet plusz tizenkét a b plusz kilenc b négyzet"},
    {7, 2, 2, 3, 1, 1, 'R', 0.9, "(2a+3b).(2a+3b)",
     "zárójelben két a plusz három b, szorozva zárójelben két a plusz három b"},
    {8, 1, 2, 3, 1, 1, '-', 0, "6.a²", "hat a négyzet"},
    {8, 1, 4, 3, 1, 1, '-', 0, "12.a²", "tizenkét a négyzet"},
    {8, 2, 2, 3, 1, 1, 'k', 0, "2.3.a.a", "kettő szorozva három a szorozva a"},
    {8, 2, 2, 3, 1, 1, 'k', 1, "6.a.a", "hat a szorozva a"},
    {8, 2, 2, 3, 1, 1, 'k', 2, "2.3.a²", "kettő szorozva három a négyzet"},
    {8, 2, 1, 3, 1, 1, 'k', 2, "3.a.a", "három a szorozva a"},
    {9, 1, 1, 1, 1, 1, '-', 0, "a . (a+b)", "a szorozva zárójelben a plusz b"},
    {9, 2, 1, 1, 1, 1, '-', 0, "a² + ab", "a négyzet plusz a b"},
    {10, 1, 1, 1, 1, 1, '-', 0, "a . (a-b)", "a szorozva zárójelben a mínusz b"},
    {10, 2, 1, 1, 1, 1, '-', 0, "a² - ab", "a négyzet mínusz a b"},
    {11, 1, 1, 1, 1, 1, '-', 0, "-a . (a+b)", "mínusz a szorozva zárójelben a plusz b"},
    {11, 2, 1, 1, 1, 1, '-', 0, "- a² - ab", "mínusz a négyzet mínusz a b"},
    {12, 1, 1, 1, 1, 1, '-', 0, "-a . (a-b)", "mínusz a szorozva zárójelben a mínusz b"},
    {12, 2, 1, 1, 1, 1, '-', 0, "- a² + ab", "mínusz a négyzet plusz a b"},
    {13, 1, 3, 2, 5, 7, '-', 0, "3 . (2a+5b)", "három szorozva zárójelben két a plusz öt b"},
    {13, 2, 3, 2, 5, 7, '-', 0, "6a + 15b", "hat a plusz tizenöt b"},
    {13, 1, 2, 1, 1, 6, '-', 0, "2 . (a+b)", "kettő szorozva zárójelben a plusz b"},
    {13, 1, 3, 2, 5, 2, '-', 0, "3a . (2a+5b)", "három a szorozva zárójelben két a plusz öt b"},
    {13, 2, 3, 2, 5, 2, '-', 0, "6a² + 15ab", "hat a négyzet plusz tizenöt a b"},
    {13, 1, 1, 2, 5, 7, '-', 0, "a . (2a+5b)", "a szorozva zárójelben két a plusz öt b"},
    {14, 1, 3, 2, 5, 7, '-', 0, "3 . (2a-5b)", "három szorozva zárójelben két a mínusz öt b"},
    {14, 2, 3, 2, 5, 7, '-', 0, "6a - 15b", "hat a mínusz tizenöt b"},
    {14, 1, 3, 2, 5, 2, '-', 0, "3a . (2a-5b)", "három a szorozva zárójelben két a mínusz öt b"},
    {14, 2, 3, 2, 5, 2, '-', 0, "6a² - 15ab", "hat a négyzet mínusz tizenöt a b"},
    {15, 1, 3, 2, 5, 7, '-', 0, "-3 . (2a+5b)",
     "mínusz három szorozva zárójelben két a plusz öt b"},
    {15, 2, 3, 2, 5, 7, '-', 0, "- 6a - 15b", "mínusz hat a mínusz tizenöt b"},
    {15, 1, 3, 2, 5, 2, '-', 0, "-3a . (2a+5b)",
     "mínusz három a szorozva zárójelben két a plusz öt b"},
    {15, 2, 3, 2, 5, 2, '-', 0, "- 6a² - 15ab", "mínusz hat a négyzet mínusz tizenöt a b"},
    {16, 1, 3, 2, 5, 7, '-', 0, "-3 . (2a-5b)",
     "mínusz három szorozva zárójelben két a mínusz öt b"},
    {16, 2, 3, 2, 5, 7, '-', 0, "- 6a + 15b", "mínusz hat a plusz tizenöt b"},
    {16, 1, 9, 2, 8, 3, '-', 0, "-9a . (2a-8b)",
     "mínusz kilenc a szorozva zárójelben két a mínusz nyolc b"},
    {16, 2, 9, 2, 8, 3, '-', 0, "- 18a² + 72ab", "mínusz tizennyolc a négyzet plusz hetvenkét a b"},
};

// Scripts at most one draw, the one the row names, so the branch taken depends on the row and not
// on chance. The result is left in board.cells[0][0] for the caller to read.
void Build(int kind, int form, int p, int q, int r, int outerRoll, char draw, double value) {
  ScriptedDraws draws;
  if (draw == 'R') draws.Real(value);
  if (draw == 'k') draws.Int(3, static_cast<std::int16_t>(value));
  // Declared after draws, so it is destroyed first and the scripted source outlives the scope that
  // points to it.
  ScopedRandomSource use(&draws);
  BuildCardText(0, 0, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(form),
                static_cast<std::int16_t>(p), static_cast<std::int16_t>(q),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(outerRoll));
}

TEST(CardReading, EveryKindInBothFormsAsATeacherReadsIt) {
  for (const ReadingCase& c : kReadings) {
    Build(c.kind, c.form, c.p, c.q, c.r, c.outerRoll, c.draw, c.value);
    // Fatal, unlike the check after it: if the card shows another text, comparing its reading with
    // this row's words would say nothing. A wrong reading alone lets the remaining rows run.
    ASSERT_EQ(Utf8(board.cells[0][0].text), c.text) << "kind " << c.kind;
    EXPECT_EQ(CardReading(board.cells[0][0]), c.reading) << c.text;
  }
}

// A listener's understanding of a reading: the words evaluated for numbers a and b.
// "zárójelben" opens a bracket that a comma or the end closes; ", az egész négyzeten"
// squares what stands before it; juxtaposition and "szorozva" multiply.
class Listener {
 public:
  // Splits the reading into words and makes each comma a word of its own, since commas carry
  // structure: "a mínusz b, az egész négyzeten" becomes a, mínusz, b, the comma, az, egész,
  // négyzeten. Splitting bytewise cannot cut an accented letter, as no byte of a multibyte UTF-8
  // character equals a blank or a comma.
  Listener(const std::string& reading, long a, long b) : a_(a), b_(b) {
    for (int n = 1; n <= 100; ++n) {
      numbers_[NumberWords(n)] = n;
      // The form used before a noun maps to the same number, so "két" and "kettő" are both heard
      // as 2.
      numbers_[NumberWords(n, true)] = n;
    }
    std::string word;
    // The blank added at the end flushes the last word, which would otherwise stay in word and be
    // lost.
    for (char c : reading + " ") {
      if (c == ' ' || c == ',') {
        if (!word.empty()) words_.push_back(word);
        if (c == ',') words_.push_back(",");
        word.clear();
      } else {
        word += c;
      }
    }
  }

  // False when the words do not form an expression the listener can follow.
  bool Value(long& value) {
    if (!Sum(value, false)) return false;
    // A lone squared bracket is read without "zárójelben", so here the square covers the whole
    // sum: "a mínusz b, az egész négyzeten" at 3 and 7 gives -4, then 16.
    if (Next(", az egész négyzeten")) value *= value;
    // Words left over mean that the reading was only partly understood, which counts as a failure
    // even though value has been set.
    return at_ == words_.size();
  }

 private:
  // Takes the phrase only if all its words come next, and leaves at_ where it was otherwise, so
  // callers can try one phrase after another. The phrase is split just as the constructor splits
  // the reading; the two must stay alike, or phrases with a comma would no longer match.
  bool Next(const std::string& phrase) {
    std::vector<std::string> want;
    std::string w;
    for (char c : phrase + " ") {
      if (c == ' ' || c == ',') {
        if (!w.empty()) want.push_back(w);
        if (c == ',') want.push_back(",");
        w.clear();
      } else {
        w += c;
      }
    }
    // Must come before the comparison, which indexes words_ without a check of its own.
    if (at_ + want.size() > words_.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
      if (words_[at_ + i] != want[i]) return false;
    at_ += want.size();
    return true;
  }

  // Adds signed products from left to right and stops, without consuming it, at the first word
  // that is neither "plusz" nor "mínusz". The sign covers the whole term: "mínusz a négyzet mínusz
  // a b" at 3 and 7 is -9 - 21 = -30.
  bool Sum(long& value, bool inBracket) {
    long sign = Next("mínusz") ? -1 : 1;
    value = 0;
    for (;;) {
      long term = 0;
      if (!Product(term, inBracket)) return false;
      value += sign * term;
      if (Next("plusz")) {
        sign = 1;
      } else if (Next("mínusz")) {
        sign = -1;
      } else {
        return true;
      }
    }
  }

  // Needs at least one factor, then goes on while "szorozva" is said or another factor simply
  // follows. After a spoken "szorozva" a missing factor is an error, not the end of the product.
  bool Product(long& value, bool inBracket) {
    value = 1;
    bool first = true;
    for (;;) {
      if (!first) {
        const std::size_t mark = at_;
        // Inside a bracket the comma is left alone because it closes the bracket. In "zárójelben a
        // mínusz b, szorozva zárójelben a plusz b" at 3 and 7 the first bracket thus ends at -4
        // and the outer product gives -4 * 10 = -40. Were the comma taken inside, b would be
        // multiplied by the second bracket and the result would be 3 - 7 * 10 = -67.
        const bool said = Next("szorozva") || (!inBracket && Next(", szorozva"));
        if (!said && !Starts()) {
          at_ = mark;
          return true;
        }
      }
      long f = 0;
      if (!Factor(f)) return false;
      value *= f;
      first = false;
    }
  }

  // Tells whether the next word can be a factor without "szorozva" before it. "zárójelben" is not
  // among them, so a reading that omits "szorozva" before a bracket is rejected.
  bool Starts() const {
    if (at_ >= words_.size()) return false;
    const std::string& w = words_[at_];
    return w == "a" || w == "b" || numbers_.count(w) > 0;
  }

  bool Factor(long& value) {
    if (at_ >= words_.size()) return false;
    const std::string w = words_[at_];
    if (w == "zárójelben") {
      ++at_;
      // The nested Sum runs until the comma or the end. A square phrase right after it belongs to
      // this bracket alone, not to the terms or factors before it.
      if (!Sum(value, true)) return false;
      if (Next(", az egész négyzeten")) value *= value;
      return true;
    }
    if (w == "a") {
      value = a_;
    } else if (w == "b") {
      value = b_;
    } else if (numbers_.count(w)) {
      value = numbers_.at(w);
    } else {
      return false;
    }
    ++at_;
    // "négyzet" squares just the factor before it: "négy a négyzet" at a = 3 is 4 * 9 = 36, not 12
    // squared.
    if (Next("négyzet")) value *= value;
    return true;
  }

  long a_, b_;
  std::map<std::string, long> numbers_;
  std::vector<std::string> words_;
  // Index of the next unread word, shared by all the parsing methods. Nothing sets it back to the
  // start, so a Listener can evaluate its reading only once.
  std::size_t at_ = 0;
};

// Every text the catalogue can build, each of its random branches, read and heard back
// with two pairs of numbers: the reading holds no raw sign, digit or square, and a
// listener who follows its words arrives at the identity's value.
TEST(CardReading, EveryCatalogueTextIsHeardAsItsOwnValue) {
  // Two points, one with a negative a, make it less likely that a wrong reading agrees by chance.
  // For a²-b² they give -40 and 21.
  const long points[][2] = {{3, 7}, {-5, 2}};
  int checked = 0;
  // Every p and q a board deals, with each r and both shapes of an outer factor.
  const auto everyCoefficient = [](int kind) {
    const bool outerFactor = kind >= 13;
    std::vector<Coefficients> sets;
    for (int p = 1; p <= 9; ++p)
      for (int q = 1; q <= 9; ++q) {
        // Leaves out only p = q = 1, which makes 80 pairs for each kind.
        if (p * q < 2) continue;
        for (int r = 1; r <= (outerFactor ? 9 : 1); ++r)
          for (int outerRoll : outerFactor ? std::vector<int>{5, 6} : std::vector<int>{1})
            sets.push_back({p, q, r, outerRoll});
      }
    return sets;
  };
  // Returns void because the ASSERT macros need it, and they leave only this lambda;
  // ForEachCatalogueText then ends the walk at the first fatal failure.
  const auto hear = [&](int kind, int, const Coefficients& c, const Card& card) {
    const std::string reading = CardReading(card);
    SCOPED_TRACE(Utf8(card.text) + " read as \"" + reading + "\"");
    // Accented letters are UTF-8 bytes from 0x80 up, hence the last condition. The cast is needed
    // because isalpha is undefined for negative char values.
    for (char ch : reading)
      ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(ch)) || ch == ' ' || ch == ',' ||
                  static_cast<unsigned char>(ch) >= 0x80)
          << "raw character " << ch;
    for (const auto& pt : points) {
      long heard = 0;
      // A fresh Listener for each point, since evaluating uses up the words.
      ASSERT_TRUE(Listener(reading, pt[0], pt[1]).Value(heard));
      ASSERT_EQ(heard, IdentityValue(kind, c, pt[0], pt[1]))
          << "a = " << pt[0] << ", b = " << pt[1];
    }
    ++checked;
  };
  ForEachCatalogueText(everyCoefficient, hear);
  // Guards against a walk that passes because it visited next to nothing. Kinds 13 to 16 alone
  // give 4 * 2 forms * 80 pairs * 9 values of r * 2 rolls = 11520 texts.
  EXPECT_GT(checked, 5000);
}

// Shapes no card shows but the card model writes are read as the cards are.
TEST(ReadExpression, OtherTextsOfTheCardNotationAreReadAsExpressions) {
  // A multiplication sign left out of the text is still spoken as "szorozva". In the last row
  // "zárójel bezárva" tells where the bracket ends: at 3 and 7 the text is worth 3 - 10 + 7 = 0,
  // but with b heard inside the bracket it would be 3 - 17 = -14.
  const struct {
    const char* text;
    const char* reading;
  } cases[] = {
      {"2(a+b)", "kettő szorozva zárójelben a plusz b"},
      {"(a+b)(a-b)²", "zárójelben a plusz b, szorozva zárójelben a mínusz b, az egész négyzeten"},
      {"-(a-b)² + 3ab", "mínusz zárójelben a mínusz b, az egész négyzeten plusz három a b"},
      {"a - (a+b) + b", "a mínusz zárójelben a plusz b, zárójel bezárva, plusz b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadExpression(CpRuntime(c.text)), c.reading) << c.text;
}

// Texts that do not form an expression still get words, one sign at a time and without the grammar
// of the cards: "2a+" starts with "kettő" instead of "két", brackets are named as opening or
// closing, and 123456 is read digit by digit. An empty text gives an empty reading.
TEST(ReadExpression, TextsOfOtherShapesAreReadSignBySign) {
  const struct {
    const char* text;
    const char* reading;
  } cases[] = {
      {"", ""},
      {"(a-b", "nyitó zárójel a mínusz b"},
      {"a..b", "a szorozva szorozva b"},
      {"x²+1", "x négyzet plusz egy"},
      {"123456", "egy kettő három négy öt hat"},
      {"2a+", "kettő a plusz"},
      // Blanks only where a card text has them.
      {"( a+b)²", "nyitó zárójel a plusz b záró zárójel négyzet"},
      {"2 3", "kettő három"},
  };
  for (const auto& c : cases) {
    const Text text = CpRuntime(c.text);
    EXPECT_EQ(ReadExpression(text), c.reading) << c.text;
  }
}

}  // namespace
