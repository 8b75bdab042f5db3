#pragma once

// Growing the word network from the user's line as typed: its phrases become keys of
// genKeys, the successions between them are recorded, and the start of the next thought
// is chosen.

#include "engine/dialogue.h"
#include "engine/turn.h"

namespace tobrin {

/// Learns the phrases and successions of rawInput; sets turn.leadPhrase, reflectedRest and
/// thoughtStart.
void LearnAssociations(Dialogue& d, Turn& turn);

/// The same on the state alone (its tables and random source set); moreThoughts is the
/// setting "Więcej myśli". For tools that grow a network without a conversation.
void LearnAssociations(ConversationState& s, bool moreThoughts, Turn& turn);

}  // namespace tobrin
