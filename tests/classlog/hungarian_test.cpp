// Names in Hungarian alphabetical order.
#include "classlog/hungarian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using classlog::HungarianCompare;

TEST(HungarianOrder, PairsInOrder) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"Ábel", "Adrienn"},                              // a long vowel orders as its short one
      {"Czakó", "Csaba"},                               // cs is one letter, after c
      {"Cecília", "Csilla"},   {"Dénes", "Dzsenifer"},  // dzs after d
      {"Dzurkó", "Dzsenifer"},                          // dz before dzs
      {"Gábor", "Gyula"},      {"Lajos", "Lyukas"},    {"Nagy", "Nyári"},
      {"Sándor", "Szabó"},     {"Tamás", "Tyukodi"},   {"Zoltán", "Zsolt"},
      {"Ozsvát", "Ödön"},  // ö after o
      {"Ödön", "Őze"},         {"Ugron", "Ügyes"},     {"Ügyes", "Űr"},
      {"Eva", "Éva"},                                 // a tie of the letters: the short vowel first
      {"Evá", "Éva"},                                 // the first long vowel decides the tie
      {"Éva", "Evelin"},       {"Kaszás", "Kassza"},  // ssz is sz sz
      {"Bacsa", "Baccsó"},                            // ccs is cs cs
      {"anna", "Anna"},                               // lower case first on a tie
      {"Anna", "Anna Mária"},  {"Kis Béla", "Kisbán"},  // a blank before any letter
      {"2.b", "Anna"},                                  // digits before letters
      {"Zsuzsa", "Ωmega"},                              // letters of other alphabets after zs
      {"Ørsted", "Ozsvát"},  // a letter of another language with the one it is made from
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " < " + c.after);
    EXPECT_LT(HungarianCompare(c.before, c.after), 0);
    EXPECT_GT(HungarianCompare(c.after, c.before), 0);
  }
  EXPECT_EQ(HungarianCompare("Éva", "Éva"), 0);
  EXPECT_EQ(HungarianCompare("", ""), 0);
  EXPECT_LT(HungarianCompare("", "a"), 0);
}

TEST(HungarianOrder, SortsAClassList) {
  const std::vector<std::string> expected = {
      "Ábel",  "Adrienn", "Czakó", "Csaba",   "Dénes",  "Dzsenifer", "Éva",    "Gábor",
      "Gyula", "Ildikó",  "Írisz", "Jenő",    "Ödön",   "Őze",       "Sándor", "Szabó",
      "Ubul",  "Úrsula",  "Ügyes", "Űrhajós", "Zoltán", "Zsolt"};
  std::vector<std::string> shuffled = expected;
  std::mt19937 random(18);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::sort(shuffled.begin(), shuffled.end(), [](const std::string& a, const std::string& b) {
      return classlog::HungarianLess(a, b);
    });
    EXPECT_EQ(shuffled, expected);
  }
}

}  // namespace
