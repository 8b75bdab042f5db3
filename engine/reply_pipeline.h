#pragma once

// The reply pipeline: one input line in, the bot's answer lines out through the output
// routine. The turn ends at the first stage that answers; only the main path runs them all.

#include <string>

#include "engine/dialogue.h"

namespace tobrin {

/// Answers line (typed, or received from the messenger). A line that arrives while a turn
/// runs is held and answered when that turn has ended.
void Respond(Dialogue& d, const std::string& line);

/// Answers line at once, as one turn; the send path calls it inside its own event.
void RunTurn(Dialogue& d, const std::string& line);

}  // namespace tobrin
