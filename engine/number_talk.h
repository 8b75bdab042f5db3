#pragma once

// A line that holds a number gets a remark about the amount instead of a dictionary answer.

#include <string>

#include "engine/dialogue.h"

namespace tobrin {

/// Answers the first number among the input's words (a line that is exactly "xd" excepted);
/// returns whether it answered, which ends the turn.
bool TalkNumbers(Dialogue& d, const std::string& w);

}  // namespace tobrin
