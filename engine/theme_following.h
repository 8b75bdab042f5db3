#pragma once

// Following the conversation's themes ("themes.ai"): a trigger word in the input makes a
// theme current, and now and then the bot puts one of its questions, never twice the same.

#include <string>

#include "engine/dialogue.h"

namespace tobrin {

/// Recognises the themes whose trigger words occur in w: a theme seen for the first time
/// gets its group in themeWork; the last recognised theme becomes current.
void ScanThemes(Dialogue& d, const std::string& w);

/// In one turn out of five, picks a remaining question of the current theme as the
/// pending key. Sets themeAnswerIndex (-1 when nothing is picked).
void PickThemeQuestion(Dialogue& d);

/// Says the picked question and removes it from its group.
void UseThemeQuestion(Dialogue& d);

}  // namespace tobrin
