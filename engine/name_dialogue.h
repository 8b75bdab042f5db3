#pragma once

// Asking the user's name, taking the answer, recognising known first names from
// "imiona.ai" and guessing from the name's ending whether the user is a woman.

#include <string>

#include "engine/dialogue.h"

namespace tobrin {

/// Puts the name question; the next line is taken as the answer.
void AskName(Dialogue& d);

/// Takes w as the answer to the name question. Returns false when the user refused (the
/// pipeline goes on with the line), true when the turn is over. Throws TobrinError when
/// "imiona.ai" cannot be read; the question then stays open.
bool TakeNameAnswer(Dialogue& d, const std::string& w);

}  // namespace tobrin
