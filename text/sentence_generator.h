#pragma once

// The bot's own sentences, its thoughts: a walk through the learned word network from a
// starting key to randomly chosen successors.

#include <string>
#include <string_view>

#include "text/text_context.h"

namespace tobrin {

/// Returns a sentence walked from genKeys position start (0: a random opening pair), each
/// key followed by a blank; a single key, "..." or the empty text in the cases the walk
/// allows. Empty with ctx.thoughtsOn off or no opening pair. Throws TobrinError on a
/// successor entry that is not a number or points outside the network.
std::string GenerateSentence(int start, const TextContext& ctx);

/// Returns a random genKeys position whose key begins with the first three characters of
/// word, or 0.
int PickGenStart(std::string_view word, const TextContext& ctx);

}  // namespace tobrin
