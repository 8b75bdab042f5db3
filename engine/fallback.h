#pragma once

// The answer to a statement that the dictionary could not answer: an acknowledgement when
// the user was answering the bot, otherwise an earlier line said back, small talk, or an
// answer a "$" key held back; perhaps a thought after it.

#include <string>

#include "engine/dialogue.h"

namespace tobrin {

/// Says the fallback reply for the working input w.
void Fallback(Dialogue& d, const std::string& w);

}  // namespace tobrin
