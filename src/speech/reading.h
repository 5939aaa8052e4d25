// Mathematics and numbers as a Hungarian maths teacher reads them aloud. A speech
// engine given a card's raw text drops its minus signs and squares and reads "2." as
// an ordinal, so speech only ever gets these readings.
#pragma once

#include <cstdint>
#include <string>

#include "exercise/card.h"
#include "gfx/text/countedstring.h"

// A whole number in words: "nulla", "tizenhét", "kétezer-egy". Before a noun
// (`beforeNoun`, as in "két a") a last digit two is "két", standing alone "kettő".
std::string NumberWords(int n, bool beforeNoun = false);

// "első" .. "tizedik" for 1..10; other numbers as digits with a full stop.
std::string OrdinalWords(int n);

// The Hungarian reading of a card text, in UTF-8: "(a-b)²" is "a mínusz b, az egész
// négyzeten", "3a . (2a+5b)" is "három a szorozva zárójelben két a plusz öt b". A text
// outside the catalogue's shapes is read sign by sign, never passed on raw.
std::string ReadExpression(TextView text);

// One side of an identity's general form read the same way, its letters by their
// names: "(px+qy)²" is "pé iksz plusz kú ipszilon, az egész négyzeten".
std::string ReadGeneralForm(TextView text);

// The reading of the text a card shows.
std::string CardReading(const Card& card);
