// "Ki játszik?": the name of who plays, on the name entry's panel with its keys.
#include "shell/whoplays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/exercise_support.h"
#include "gfx/colours.h"
#include "halloffame/namefield_support.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

PlayerName Name(const std::string& bytes) {
  PlayerName name;
  for (const char c : bytes) name.Append(static_cast<std::uint8_t>(c));
  return name;
}

std::string Bytes(const PlayerName& name) {
  return std::string(reinterpret_cast<const char*>(name.chars), name.length);
}

class WhoPlaysTest : public NameFieldTest {
 protected:
  // The heading, the name in yellow and the red mark after it, nothing further on.
  void ExpectPanel(const std::string& name) const {
    EXPECT_TRUE(ShowsText(160, 180, Cp("Ki játszik?"), colour::kWhite, colour::kNavy));
    EXPECT_TRUE(ShowsText(160, 295, Cp("Írd be a neved:"), colour::kWhite, colour::kNavy));
    ExpectNameField(name);
    EXPECT_EQ(Pixel(120, 150), colour::kCyan);  // the panel's frame
    EXPECT_EQ(Pixel(5, 5), colour::kBlack);     // nothing of the title behind it
  }
};

TEST_F(WhoPlaysTest, StartsFromTheLastNameAndEditsAsTheNameEntry) {
  SetColor(colour::kLightRed);
  Bar(0, 0, 639, 479);  // what was on the screen before
  device
      .Keys({8, 8})  // "Anna" -> "An"
      .Text("ő")
      .Extended(72)  // dropped whole
      .Keys({9, 'x', 8})
      .Keys({13, 'w'});  // what follows Enter stays waiting
  PlayerName name = Name("Anna");
  EXPECT_TRUE(AskWhoPlays(name));
  EXPECT_EQ(Bytes(name), "An\x93");
  EXPECT_EQ(ReadKey(), 'w');
  ExpectPanel("An\x93");
  EXPECT_EQ(device.TextEntries(), (std::vector<bool>{true, false}));
}

TEST_F(WhoPlaysTest, EnterOnAnEmptyNameConfirmsIt) {
  device.Keys({8, 8, 8, 13});
  PlayerName name = Name(
      "\x99"
      "di");  // Ödi
  EXPECT_TRUE(AskWhoPlays(name));
  EXPECT_EQ(name.length, 0);
  ExpectPanel("");
}

TEST_F(WhoPlaysTest, EscOrAClosedWindowKeepTheNameBefore) {
  device.Keys({'b', 'c', 27});
  PlayerName name = Name("A");
  EXPECT_FALSE(AskWhoPlays(name));
  EXPECT_EQ(Bytes(name), "A");
  ExpectPanel("Abc");

  device.Keys({'d'}).Quit(10);
  EXPECT_FALSE(AskWhoPlays(name));
  EXPECT_EQ(Bytes(name), "A");
}

TEST_F(WhoPlaysTest, TheTwentyFirstCharacterIsIgnored) {
  device.Text("klmnopqrstuvwxyzabcdefg").Key(13);
  PlayerName name;
  EXPECT_TRUE(AskWhoPlays(name));
  EXPECT_EQ(Bytes(name), "klmnopqrstuvwxyzabcd");
  ExpectPanel("klmnopqrstuvwxyzabcd");
}

}  // namespace
