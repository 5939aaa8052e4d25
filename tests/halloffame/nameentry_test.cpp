// The name entry: its editing rule as one transition table, and the entry on the result
// panel as a player types into it.
#include "halloffame/nameentry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise_support.h"
#include "gfx/colours.h"
#include "halloffame/halloffame_support.h"
#include "halloffame/namefield_support.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

std::string Bytes(const PlayerName& name) {
  return std::string(reinterpret_cast<const char*>(name.chars), name.length);
}

// A name of the given bytes, on top of other letters that stay behind it.
PlayerName Typed(std::string_view bytes) {
  PlayerName name;
  for (char c : std::string_view("Leftover letters xyz")) name.Append(static_cast<std::uint8_t>(c));
  name.length = 0;
  for (char c : bytes) name.Append(static_cast<std::uint8_t>(c));
  return name;
}

struct Case {
  const char* what;
  std::string before;
  std::uint8_t key;
  std::string after;
  NameEdit edit;
};

void Check(const Case& c) {
  SCOPED_TRACE(testing::Message() << c.what << " (\"" << c.before << "\", key " << int(c.key)
                                  << ")");
  const PlayerName before = Typed(c.before);
  const NameStep step = NextName(before, c.key);
  EXPECT_EQ(Bytes(step.name), c.after);
  EXPECT_EQ(step.edit, c.edit);
  // The letter the step tells its listener: the one added or the one erased.
  const std::uint8_t letter = c.edit == NameEdit::Append  ? c.key
                              : c.edit == NameEdit::Erase ? before.chars[before.length - 1]
                                                          : 0;
  EXPECT_EQ(step.letter, letter);
  // The bytes behind the name stay as they were.
  for (int i = step.name.length; i < kMaxNameLength; ++i)
    EXPECT_EQ(step.name.chars[i], before.chars[i]) << "byte " << i;
}

TEST(NameRule, TransitionTable) {
  const std::string full = "abcdefghijklmnopqrst";  // 20 characters
  const std::string nineteen = full.substr(0, 19);
  const Case cases[] = {
      {"a letter on an empty name", "", 'a', "a", NameEdit::Append},
      {"a code-page letter after others",
       {'\x99', 'd'},
       0x94,
       {'\x99', 'd', '\x94'},
       NameEdit::Append},
      {"a blank", "ab", ' ', "ab ", NameEdit::Append},
      {"é, code 0x82", "", 0x82, "\x82", NameEdit::Append},
      {"code 127", "x", 127, "x\x7F", NameEdit::Append},
      {"code 255", "x", 0xFF, "x\xFF", NameEdit::Append},
      {"the 20th character", nineteen, 't', full, NameEdit::Append},
      {"a 21st character", full, 'u', full, NameEdit::NoRoom},
      {"Backspace", "abc", 8, "ab", NameEdit::Erase},
      {"Backspace on the only character", "x", 8, "", NameEdit::Erase},
      {"Backspace on a full name", full, 8, nineteen, NameEdit::Erase},
      {"Backspace on an empty name", "", 8, "", NameEdit::NothingToErase},
      {"Enter", "q", 13, "q", NameEdit::Done},
      {"Enter on an empty name", "", 13, "", NameEdit::Done},
      {"Enter on a full name", full, 13, full, NameEdit::Done},
      {"an extended key", "ab", 0, "ab", NameEdit::DropExtended},
      {"an extended key on a full name", full, 0, full, NameEdit::DropExtended},
      {"Esc", "ab", 27, "ab", NameEdit::Nothing},
      {"Tab", "ab", 9, "ab", NameEdit::Nothing},
  };
  for (const Case& c : cases) Check(c);

  // Every other control code does nothing; every code from 32 up is a name character
  // while there is room.
  for (const std::string& name : {std::string(), std::string("ab"), full}) {
    for (int key = 1; key < 32; ++key)
      if (key != 8 && key != 13)
        Check({"a control code", name, static_cast<std::uint8_t>(key), name, NameEdit::Nothing});
    for (int key = 32; key < 256; ++key) {
      const auto k = static_cast<std::uint8_t>(key);
      if (name.size() < full.size())
        Check({"a name character", name, k, name + static_cast<char>(k), NameEdit::Append});
      else
        Check({"a name character on a full name", name, k, name, NameEdit::NoRoom});
    }
  }
}

// ---- On the result panel -----------------------------------------------------------

// The name typed over: the default one, "ismeretlen" with zeros behind it.
PlayerName Over() { return DefaultHallOfFame().entries[0].playerName; }

class NameEntryTest : public NameFieldTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    SetFillStyle(SolidFill, colour::kNavy);  // the result panel under the name
    Bar(120, 150, 520, 370);
  }
};

TEST_F(NameEntryTest, EveryKindOfKeyAsAPlayerTypesIt) {
  device
      .Keys({8, 8})              // Backspace on the empty name: nothing
      .Text("Ödön")              // accented letters from the keyboard's text
      .Keys({'a', 'b', 'c', 8})  // the c taken back
      // Extended keys are dropped whole, whatever their second code.
      .Extended(13)
      .Extended(8)
      .Extended('A')
      .Extended(72)
      .Extended(0)
      .Keys({27, 9, 1, 31, 10})  // control codes do nothing
      .Key(' ')
      .Text("é")
      .Key(0xFF)
      .Text("klmnopqrstuvw")  // the name is full at the u; v and w are ignored
      .Keys({8, 8, 8})
      .Keys({13, 'w', 13});  // what comes after Enter stays waiting
  const EnteredName entered = EnterName(Over());

  // Ö d ö n, a b, the blank, é, code 255, then k to r.
  const std::string name =
      std::string{'\x99', 'd', '\x94', 'n', 'a', 'b', ' ', '\x82', '\xFF'} + "klmnopqr";
  EXPECT_EQ(Bytes(entered.name), name);
  EXPECT_EQ(entered.lastKey, 13);
  std::vector<std::uint8_t> waiting;
  while (KeyPressed()) waiting.push_back(ReadKey());
  EXPECT_EQ(waiting, (std::vector<std::uint8_t>{'w', 13}));
  ExpectNameField(name);
}

TEST_F(NameEntryTest, AClosedWindowKeepsWhatWasTyped) {
  device.Keys({'a', 'b'}).Quit(100);
  const EnteredName entered = EnterName(Over());
  EXPECT_EQ(entered.lastKey, 27);
  EXPECT_EQ(Bytes(entered.name), "ab");
  EXPECT_FALSE(KeyPressed());
  ExpectNameField("ab");
}

TEST_F(NameEntryTest, TheBytesBehindTheNameStayAsTheyWere) {
  device.Keys({'a', 'b', 'c', 8, 13});
  const PlayerName name = EnterName(Over()).name;
  EXPECT_EQ(Bytes(name), "ab");
  // "ismeretlen" under "abc", then the c taken back: its byte stays behind.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.chars), kMaxNameLength),
            std::string("abceretlen") + std::string(10, '\0'));
}

// With the class log's name given before the board, the entry starts with it: shown as
// if typed, edited as before, Enter keeps it, the bytes behind it stay.
TEST_F(NameEntryTest, AStartNameStandsAsIfTyped) {
  PlayerName start;
  start.Append(Cp("Béla"));
  device.Keys({8, 'u', 13});
  const PlayerName name = EnterName(Over(), &start).name;
  EXPECT_EQ(Bytes(name), "B\x82lu");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.chars), kMaxNameLength),
            std::string("B\x82luretlen") + std::string(10, '\0'));
  ExpectNameField("B\x82lu");

  device.Keys({13});
  EXPECT_EQ(Bytes(EnterName(Over(), &start).name), "B\x82la");
}

}  // namespace
