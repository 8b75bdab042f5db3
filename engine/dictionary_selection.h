#pragma once

// Looking up the answer in the dictionary: the scan that decides which matching lines are
// taken and which answer survives, the bot's random question after it, and the choice among
// collected answers in the longer-answers mode.

#include <string>

#include "engine/dialogue.h"
#include "engine/turn.h"

namespace tobrin {

/// Scans dictList for lines whose key matches turn.w and sets turn.a. Returns the line
/// examined last ("" for an empty dictionary).
std::string ScanDictionary(Dialogue& d, Turn& turn);

/// Now and then, with "Losowe pytania" on, draws a question of the bot's own as the pending
/// key, when the last examined line is itself a question.
void PickRandomQuestion(Dialogue& d, Turn& turn, const std::string& lastLine);

/// Longer-answers mode: takes the longest candidate, or in four cases of five a random one.
void ChooseLongerAnswer(Dialogue& d, Turn& turn);

}  // namespace tobrin
