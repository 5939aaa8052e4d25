// What the game says, screen by screen and event by event: Hungarian sentences in
// UTF-8, each with how it meets the sentence still being spoken. Pure functions of the
// game's state; the program hands the results to the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/card.h"
#include "exercise/panelfigures.h"
#include "exercise/pickrule.h"
#include "halloffame/nameedit.h"
#include "halloffame/table.h"

struct Utterance {
  std::string text;
  // Cuts off what is still being said (a cursor move supersedes the previous card);
  // otherwise it waits until that is said (a pair's sentence, then the next card).
  bool interrupt = true;
  // Worth breaking into the listener's own reading for: a pair or a wrong pick.
  bool assertive = false;
};

// The same sentence, waiting for the one being spoken.
Utterance Queued(Utterance u);

// The title screen: the title, the subtitle and the three keys; with practice offered,
// its key among them.
Utterance TitleSentence(bool practice = false);

// A new board: its size, the task, and the card under the cursor at (0, 0).
Utterance BoardDealtSentence(const Board& board);

// A new practice board: the same, without the clock, and F3's hint.
Utterance PracticeDealtSentence(const Board& board);

// The row, the column and the card at the cell: its reading, "kiválasztva" for a
// selected card, "üres" for a cleared cell. F1 says this too.
Utterance CursorSentence(const Board& board, Cell at);

// An arrow key's scan code with the cursor at `from`: the new cell, or at an edge
// which edge it is. Nothing for any other scan code. Right after the sentence of a
// pick's outcome (`afterOutcome`) the new cell waits for that sentence to be said.
std::optional<Utterance> ArrowSentence(const Board& board, Cell from, std::uint8_t scanCode,
                                       bool afterOutcome);

// Enter or Space on the cursor's card, as decided before the board changes:
// "kiválasztva", the release, a pair with the pairs still to find, or no pair.
// `pairsFoundBefore` counts the pairs found before this pick.
std::optional<Utterance> PickSentence(const Pick& pick, int pairsFoundBefore);

// F2: the panel's four figures; on a practice board the hints in place of the time.
Utterance PanelSentence(const PanelFigures& figures, bool practice = false);

// The result panel of a solved board: the four figures and whether the result entered
// the hall of fame (place 1..10) or not (place 0). It waits for the last pair's
// sentence.
Utterance ResultSentence(const PanelFigures& figures, int place);

// The result panel of a solved practice board: its figures, hints included, and the
// key that closes it. It waits for the last pair's sentence.
Utterance PracticeResultSentence(const PanelFigures& figures);

// What a key of the name entry did: the letter typed (accented letters by their own
// name), what Backspace erased, the name when Enter ends it, or why nothing changed.
std::optional<Utterance> NameKeySentence(const NameStep& step);

// The class log's question before a board: what it asks, the keys, and the name
// already filled in.
Utterance WhoPlaysSentence(const PlayerName& start);

// The hall-of-fame list: its title, then the ten rows in order, place, name, percent
// and seconds. After a name entry the list waits for the name to be said.
std::vector<Utterance> HallOfFameSentences(const HallOfFame& table, bool afterNameEntry);

// One character of a name as it is said: "ő", "nagy Á", "szóköz".
std::string CharacterName(std::uint8_t code);

// A code-page text in UTF-8.
std::string Utf8Text(TextView text);
