#pragma once

// Whether a dictionary key matches the input: the key's shape selects one of eight rules,
// tried in a fixed order (phrase, "$" anywhere, "jak" at the start, "X" anywhere, "^" word
// ending, short whole word, four-letter word start, tolerant long word).

#include <string_view>

#include "text/string_list.h"
#include "text/text_context.h"

namespace tobrin {

/// Returns whether the key of a dictionary line (the text before its first "=", not empty)
/// matches input, which is in comparison form. Reads ctx.inputWords, ctx.currentDictLine
/// and the curse section of ctx.tables.
bool KeyMatchesInput(std::string_view input, std::string_view line, const TextContext& ctx);

/// Returns whether word is a typing-error-tolerant, inflected form of key.
bool WordsAlike(std::string_view key, std::string_view word);

/// Returns whether text is empty or equals the key of some dictionary line.
bool IsDictKey(std::string_view text, const StringList& dictList);

}  // namespace tobrin
