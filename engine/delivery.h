#pragma once

// What the bot says and learns once the dictionary has been consulted: the user's line as
// the answer to a pending key, the answer to a question or a statement, new keys from
// unanswered questions and short answers, "co to" definitions, and the bot's own questions.

#include "engine/dialogue.h"
#include "engine/turn.h"

namespace tobrin {

/// Stores the user's line as the answer to the pending key; a line that turns the question
/// back ("a ty") or asks for an example redirects turn.w.
void TakePendingAnswer(Dialogue& d, Turn& turn);

/// Says the answer (or falls back), learns new keys and puts the bot's question.
void Deliver(Dialogue& d, Turn& turn);

/// Now and then, with nothing pending, picks a stored question that shares the user's
/// opening words or last word.
void FindRelatedQuestion(Dialogue& d, const Turn& turn);

/// Stores a pending key that is not a key yet, with this line as its first answer.
void StorePendingKey(Dialogue& d);

/// Inserts a "co to" key above "//Na koniec ogólne"; at the end of the dictionary when the
/// marker is missing, so that the user's turn is not lost.
void InsertDefinitionKey(KnowledgeTables& tables, const std::string& line);

}  // namespace tobrin
