#pragma once

// The shipped word network is grown from a corpus of everyday sentences by the same
// learning that every conversation runs, so that it has the shape the bot's own learning
// gives it.

#include "knowledge/knowledge_tables.h"
#include "text/string_list.h"

namespace tobrin {

/// The corpus file's lines (UTF-8) as sentences to learn (code page 1250). A tie "~" binds two
/// words into one phrase, as Polish typesetting binds a short word to the next: it becomes a
/// no-break space, which is no blank to the learning, so a walk cannot turn at that word into
/// another sentence. Said or shown, the no-break space reads as a blank.
StringList CorpusSentences(const StringList& utf8Lines);

/// Returns a network (genKeys, genAnswers and the opening pairs) learned from sentences,
/// one per entry, in code page 1250. Position 0 holds "...", the phrase of an empty word,
/// since a successor pointing there ends a walk and a start there means none.
KnowledgeTables LearnNetworkFromSentences(const StringList& sentences);

}  // namespace tobrin
