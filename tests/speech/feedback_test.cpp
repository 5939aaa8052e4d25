// What a pupil hears of the practice board's feedback: a wrong pick's counterexample
// and a pair's steps after the pick's own sentence, the hint at once, the mathematics
// read as the cards are and the hints' letters by their names.
#include "speech/feedback.h"

#include <gtest/gtest.h>

#include <string>

#include "exercise/card.h"
#include "exercise/exercise_support.h"
#include "exercise/identities.h"
#include "speech/reading.h"
#include "support/catalogue.h"

namespace {

Card CardOf(const char* text) {
  Card c;
  c.text = CpRuntime(text);
  return c;
}

// Words, blanks and the sentence's own commas, semicolons, colons and full stop: no
// sign, digit, letter of the notation or bracket is left for an engine to guess at.
void ExpectOnlyWords(const std::string& sentence) {
  for (std::size_t i = 0; i < sentence.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(sentence[i]);
    EXPECT_TRUE(std::isalpha(ch) || ch == ' ' || ch == ',' || ch == '.' || ch == ';' || ch == ':' ||
                ch >= 0x80)
        << "raw character " << sentence[i] << " in " << sentence;
  }
  for (const char* raw : {" x ", " y ", " p ", " q ", " r ", "²"})
    EXPECT_EQ(sentence.find(raw), std::string::npos) << raw << " in " << sentence;
}

TEST(FeedbackSentences, AWrongPickIsToldWhyAfterNemPar) {
  const std::optional<Utterance> u = WrongPickFeedbackSentence(CardOf("(a+b)²"), CardOf("a² + b²"));
  ASSERT_TRUE(u);
  EXPECT_EQ(u->text,
            "Nem egyenlők: ha a egyenlő egy és b egyenlő kettő, akkor a plusz b, az egész "
            "négyzeten egyenlő kilenc, de a négyzet plusz b négyzet egyenlő öt.");
  EXPECT_FALSE(u->interrupt);  // "Nem pár." is said first
  EXPECT_TRUE(u->assertive);
  // A negative value, and a product ending in a bracket closed by a pause.
  EXPECT_EQ(WrongPickFeedbackSentence(CardOf("(2a-3b).(2a+3b)"), CardOf("- 6a - 15b"))->text,
            "Nem egyenlők: ha a egyenlő egy és b egyenlő kettő, akkor zárójelben két a mínusz "
            "három b, szorozva zárójelben két a plusz három b, egyenlő mínusz harminckettő, de "
            "mínusz hat a mínusz tizenöt b egyenlő mínusz harminchat.");
  EXPECT_FALSE(WrongPickFeedbackSentence(CardOf("(a+b)²"), CardOf("(a+b).(a+b)")));
}

TEST(FeedbackSentences, APairsStepsAreReadWithEgyenloBetweenThem) {
  const struct {
    const char *first, *second, *text;
  } cases[] = {
      {"(2a-3b).(2a+3b)", "4.a² - 9.b²",
       "zárójelben két a mínusz három b, szorozva zárójelben két a plusz három b, egyenlő négy a "
       "négyzet plusz hat a b mínusz hat a b mínusz kilenc b négyzet egyenlő négy a négyzet "
       "mínusz kilenc b négyzet."},
      {"- 6a - 15b", "-3 . (2a+5b)",
       "mínusz hat a mínusz tizenöt b egyenlő mínusz három szorozva zárójelben két a plusz öt b."},
      {"(a-b)²", "(a-b).(a-b)",
       "a mínusz b, az egész négyzeten egyenlő zárójelben a mínusz b, szorozva zárójelben a "
       "mínusz b."},
  };
  for (const auto& c : cases) {
    const std::optional<Utterance> u = PairFeedbackSentence(CardOf(c.first), CardOf(c.second));
    ASSERT_TRUE(u) << c.first;
    EXPECT_EQ(u->text, c.text);
    EXPECT_FALSE(u->interrupt);  // "Pár! ..." is said first
    EXPECT_TRUE(u->assertive);
  }
  EXPECT_FALSE(PairFeedbackSentence(CardOf("(a+b)²"), CardOf("a² + b²")));
}

TEST(FeedbackSentences, EveryPairOfTheCatalogueIsReadInWords) {
  std::vector<Card> form1, form2;
  ForEachCatalogueText(
      [](int) {
        return std::vector<Coefficients>{{2, 3, 5, 7}, {3, 1, 2, 2}};
      },
      [&](int kind, int form, const Coefficients& c, const Card& card) {
        Card held = card;
        held.kind = static_cast<ExpressionKind>(kind);
        held.coefP = static_cast<std::int16_t>(c.p);
        (form == 1 ? form1 : form2).push_back(held);
      });
  int said = 0;
  for (const Card& x : form1)
    for (const Card& y : form2) {
      if (x.kind != y.kind || x.coefP != y.coefP) continue;
      const std::optional<Utterance> there = PairFeedbackSentence(x, y);
      const std::optional<Utterance> back = PairFeedbackSentence(y, x);
      ASSERT_TRUE(there && back) << Utf8(x.text) << " / " << Utf8(y.text);
      ExpectOnlyWords(there->text);
      ExpectOnlyWords(back->text);
      ++said;
    }
  EXPECT_GT(said, 40);
}

TEST(FeedbackSentences, TheHintNamesTheIdentityAndReadsItsLettersByName) {
  const Utterance sumSquare = HintSentence(4);
  EXPECT_EQ(sumSquare.text,
            "két tag összegének négyzete: iksz plusz ipszilon, az egész négyzeten egyenlő iksz "
            "négyzet plusz két iksz ipszilon plusz ipszilon négyzet.");
  EXPECT_TRUE(sumSquare.interrupt);  // F3 asks for it now
  EXPECT_TRUE(sumSquare.assertive);
  EXPECT_EQ(HintSentence(8).text,
            "egytagú kifejezések szorzata: pé iksz szorozva kú iksz egyenlő pé kú iksz négyzet.");
  EXPECT_EQ(HintSentence(14).text,
            "kiemelés: pé szorozva zárójelben kú iksz mínusz er ipszilon, egyenlő pé kú iksz "
            "mínusz pé er ipszilon; pé iksz szorozva zárójelben kú iksz mínusz er ipszilon, "
            "egyenlő pé kú iksz négyzet mínusz pé er iksz ipszilon.");
  for (int kind = 1; kind <= kKindCount; ++kind) {
    const std::string text = HintSentence(kind).text;
    EXPECT_EQ(text.rfind(Utf8(IdentityName(kind)) + ": ", 0), 0u) << text;
    ExpectOnlyWords(text);
  }
}

}  // namespace
