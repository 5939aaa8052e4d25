// The practice board's feedback as it is said: the same texts as the feedback area
// shows, the mathematics read as the cards are read. A wrong pick's and a pair's
// sentence wait for the pick's own ("Nem pár.", "Pár! ...") to be said; all three are
// worth breaking into the listener's own reading for.
#pragma once

#include <optional>

#include "exercise/card.h"
#include "speech/sentences.h"

// "Nem egyenlők: ha a egyenlő egy és b egyenlő kettő, akkor a plusz b, az egész
// négyzeten egyenlő kilenc, de a négyzet plusz b négyzet egyenlő öt." Nothing when
// the two cards do not differ.
std::optional<Utterance> WrongPickFeedbackSentence(const Card& first, const Card& second);

// The steps from the first picked card to the other, "egyenlő" between them. Nothing
// when the texts are not one polynomial.
std::optional<Utterance> PairFeedbackSentence(const Card& first, const Card& second);

// F3: the identity's name and its general form, its letters by their names.
Utterance HintSentence(int kind);
