// The whole program with speech on, as a player hears it from the title to the hall of
// fame; and that speech changes nothing else: the same keys give the same frames, tones
// and file with speech on and off, and F1 and F2 do nothing without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/card.h"
#include "halloffame/halloffame_support.h"
#include "shell/shell.h"
#include "speech/reading.h"
#include "speech/sentences.h"
#include "support/harness.h"
#include "support/play.h"

namespace {

constexpr std::uint8_t kF1[] = {0, 59};
constexpr std::uint8_t kF2[] = {0, 60};
constexpr std::uint8_t kUpKey[] = {0, 72};

// F1, F2 and Up against the top edge, then a wrong pick and every pair.
std::vector<std::uint8_t> Plan(const Pairs& pairs) {
  std::vector<std::uint8_t> keys = {kF1[0], kF1[1], kF2[0], kF2[1], kUpKey[0], kUpKey[1]};
  const std::vector<std::uint8_t> rest = WrongPickThenEveryPair(pairs);
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

struct Heard {
  std::vector<SpokenRecord> spoken;
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<ToneRecord> tones;
  std::vector<std::uint8_t> file;
  std::string console;
};

// The title, "1", the plan, a name typed with one Backspace, Enter, a key that closes
// the list, and the end of the script (the window closes).
Heard PlayWholeRun(bool speech) {
  ScopedTempDir dir;
  CopyFontHere();
  SeededDraws draws(2);
  ScopedRandomSource boards(&draws);
  HeadlessDevice device;
  device.keepEveryFrame = true;
  device.Key('1', 300);
  PlayWhenDealt(device, Plan, 200, [](HeadlessDevice& d) {
    d.Text("Kő Űr", 500).Key(8, 200).Text("r", 200).Key(13, 200).Key(' ', 500);
  });
  ProgramOptions options;
  options.speech = speech;
  EXPECT_EQ(RunWholeProgram(device, options), 0);
  return {device.Spoken(), device.Frames(), device.Tones(), ReadFileBytes("kalvo2.dat"),
          device.Console()};
}

// The text is head, a number of seconds, tail.
bool Framed(const std::string& text, const std::string& head, const std::string& tail) {
  if (!text.starts_with(head) || !text.ends_with(tail)) return false;
  const std::string middle = text.substr(head.size(), text.size() - head.size() - tail.size());
  return !middle.empty() && middle.find_first_not_of("0123456789") == std::string::npos;
}

std::string PositionOf(Cell at) {
  std::string p = OrdinalWords(at.row + 1) + " sor, " + OrdinalWords(at.column + 1) + " oszlop: ";
  p[0] = static_cast<char>(p[0] - 'a' + 'A');  // the ordinals of rows 1..4 start in ASCII
  return p;
}

TEST(SpeechWholeProgram, APlayerHearsEveryScreenAndEventInOrder) {
  const Heard run = PlayWholeRun(true);
  const std::vector<SpokenRecord>& s = run.spoken;
  ASSERT_FALSE(s.empty());
  std::size_t i = 0;
  auto next = [&]() -> const SpokenRecord& {
    static const SpokenRecord none{"(nothing more was said)", true, false, 0};
    return i < s.size() ? s[i++] : none;
  };

  EXPECT_EQ(next().text, TitleSentence().text);
  const Pairs pairs = PairsOf(board);  // the board of the run, its cards' texts intact
  ASSERT_EQ(pairs.size(), 8u);
  const std::string first = PositionOf({0, 0}) + ReadExpression(board.cells[0][0].text) + ".";
  const SpokenRecord& dealt = next();
  EXPECT_TRUE(dealt.text.starts_with("Új feladat, négy sor és négy oszlop.")) << dealt.text;
  EXPECT_TRUE(dealt.text.ends_with(first)) << dealt.text;
  EXPECT_EQ(next().text, first) << "F1";
  EXPECT_EQ(next().text,
            "Jó válaszok száma: 0, rossz válaszok száma: 0, eredményesség: 0 százalék, idő: 0 "
            "másodperc.")
      << "F2";
  EXPECT_EQ(next().text, "A tábla teteje.");

  // Each arrow names the new cell and its card; each Enter its outcome.
  std::vector<std::string> outcomes = {"Kiválasztva.", "Nem pár."};
  for (int left = 7; left >= 0; --left) {
    outcomes.push_back("Kiválasztva.");
    outcomes.push_back(left ? "Pár! Még " + std::to_string(left) + " pár van hátra."
                            : "Pár! Megvan mind a nyolc pár.");
  }
  const std::vector<std::uint8_t> keys = WrongPickThenEveryPair(pairs);
  Cell cursor{0, 0};
  std::size_t outcome = 0;
  bool afterOutcome = false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const SpokenRecord& said = next();
    if (keys[k] == 0) {
      cursor = CursorAfterArrow(cursor, keys[++k]);
      const std::string cell = PositionOf(cursor);
      const std::string card = ReadExpression(board.cells[cursor.column][cursor.row].text);
      EXPECT_TRUE(said.text == cell + card + "." || said.text == cell + card + ", kiválasztva." ||
                  said.text == cell + "üres.")
          << said.text;
      EXPECT_EQ(said.interrupt, !afterOutcome) << said.text;
      afterOutcome = false;
    } else {
      ASSERT_LT(outcome, outcomes.size());
      EXPECT_EQ(said.text, outcomes[outcome]);
      EXPECT_EQ(said.assertive, outcome % 2 == 1) << said.text;
      afterOutcome = outcome % 2 == 1;
      ++outcome;
    }
  }
  EXPECT_EQ(outcome, outcomes.size());

  const SpokenRecord& result = next();
  EXPECT_TRUE(Framed(result.text,
                     "Gratulálok! Sikerült megoldanod ezt a feladatot. Jó válaszok száma: 8, rossz "
                     "válaszok száma: 1, eredményesség: 89 százalék, idő: ",
                     " másodperc. Az eredményességed és az időd alapján bekerültél a legjobb "
                     "tanulók névsorába, az első helyre. Írd be a neved, majd nyomd meg az "
                     "Entert."))
      << result.text;
  EXPECT_FALSE(result.interrupt) << "waits for the last pair's sentence";
  for (const char* echo : {"nagy K", "ő", "szóköz", "nagy Ű", "r", "r törölve.", "r"})
    EXPECT_EQ(next().text, echo);
  EXPECT_EQ(next().text, "A neved: Kő Űr.");
  const SpokenRecord& heading = next();
  EXPECT_EQ(heading.text, "Legjobbak névsora.");
  EXPECT_FALSE(heading.interrupt) << "waits for the name";
  const std::string place1 = next().text;
  EXPECT_TRUE(Framed(place1, "Első hely: Kő Űr, 89 százalék, ", " másodperc.")) << place1;
  for (const char* place : {"Második", "Harmadik", "Negyedik", "Ötödik", "Hatodik", "Hetedik",
                            "Nyolcadik", "Kilencedik", "Tizedik"})
    EXPECT_EQ(next().text, std::string(place) + " hely: ismeretlen, 0 százalék, 999 másodperc.");
  const SpokenRecord& title = next();
  EXPECT_EQ(title.text, TitleSentence().text) << "the key that closes the list";
  EXPECT_TRUE(title.interrupt) << "stops the list's reading";
  EXPECT_EQ(i, s.size()) << "then nothing more: " << (i < s.size() ? s[i].text : "");
}

// On the title F1 repeats the title and F2 says it too, as there is no panel; other
// extended keys say nothing. Without speech all of them are dropped as the game drops
// them, and the screen is the same.
TEST(SpeechWholeProgram, F1AndF2OnTheTitleSayTheTitle) {
  const auto run = [](bool speech) {
    ScopedTempDir dir;
    CopyFontHere();
    HeadlessDevice device;
    device.keepEveryFrame = true;
    device.Extended(59, 300).Extended(72, 300).Extended(60, 300).Extended(68, 300).Key(27, 300);
    ProgramOptions options;
    options.speech = speech;
    EXPECT_EQ(RunWholeProgram(device, options), 0);
    EXPECT_TRUE(device.ScriptDone());
    return Heard{device.Spoken(), device.Frames(), device.Tones(), ReadFileBytes("kalvo2.dat"),
                 device.Console()};
  };
  const Heard on = run(true);
  std::vector<std::pair<std::string, std::uint64_t>> said;
  for (const SpokenRecord& s : on.spoken) said.emplace_back(s.text, s.atMicros);
  const std::string title = TitleSentence().text;
  EXPECT_EQ(said, (std::vector<std::pair<std::string, std::uint64_t>>{
                      {title, 0}, {title, 300000}, {title, 900000}}));
  for (const SpokenRecord& s : on.spoken) EXPECT_TRUE(s.interrupt);

  const Heard off = run(false);
  EXPECT_TRUE(off.spoken.empty());
  ASSERT_EQ(on.frames.size(), off.frames.size());
  EXPECT_TRUE(SameFrames(on.frames, off.frames));
  EXPECT_EQ(on.console, off.console);
  EXPECT_EQ(on.file, off.file);
}

TEST(SpeechWholeProgram, SpeechChangesNoFrameToneOrByteAndOffSaysNothing) {
  const Heard on = PlayWholeRun(true);
  const Heard off = PlayWholeRun(false);
  EXPECT_TRUE(off.spoken.empty());
  ASSERT_EQ(on.frames.size(), off.frames.size());
  ASSERT_TRUE(SameFrames(on.frames, off.frames));
  ASSERT_EQ(on.tones.size(), off.tones.size());
  EXPECT_TRUE(SameTones(on.tones, off.tones));
  EXPECT_EQ(on.file, off.file);
  EXPECT_EQ(on.file.size(), 250u);
  EXPECT_EQ(on.console, off.console);
}

}  // namespace
