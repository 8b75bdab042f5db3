#pragma once

// Whether a dictionary key matches the input: the key's shape selects one of eight rules,
// tried in a fixed order (phrase, "$" anywhere, "jak" at the start, "X" anywhere, "^" word
// ending, short whole word, four-letter word start, tolerant long word).

#include <string_view>

#include "text/string_list.h"
#include "text/text_context.h"

namespace tobrin {

/// The match rules, in the order in which a key's shape selects them.
enum class MatchRule {
    Phrase,        // a key of several words: each in order, the last one starting a word
    Deferred,      // "$" key: anywhere in the input (its answer waits for a fallback)
    InputStart,    // a key holding "jak": the input begins with it
    Anywhere,      // "X" key: anywhere in the input
    WordEnding,    // "^" key: some word ends with it, else the length rules on the last word
    WholeWord,     // up to three characters: a whole word
    WordStart,     // four characters, or longer in the curse section: the start of a word
    TolerantWord,  // five characters or more: an input word alike with typing errors
};

/// Returns the rule that decides for key (not empty); inCurses tells whether its line lies
/// in the curse section.
MatchRule KeyMatchRule(std::string_view key, bool inCurses);

/// Returns the name of a rule, for authors' diagnostics.
const char* MatchRuleName(MatchRule rule);

/// Returns whether the key of a dictionary line (the text before its first "=", not empty)
/// matches input, which is in comparison form. Reads ctx.inputWords, ctx.currentDictLine
/// and the curse section of ctx.tables.
bool KeyMatchesInput(std::string_view input, std::string_view line, const TextContext& ctx);

/// Returns whether word is a typing-error-tolerant, inflected form of key.
bool WordsAlike(std::string_view key, std::string_view word);

/// Returns the position of the first dictionary line whose key equals text in KeyForm, or -1.
int DictKeyLine(std::string_view text, const StringList& dictList);

/// Returns whether text is empty or, in KeyForm, equals the key of some dictionary line.
bool IsDictKey(std::string_view text, const StringList& dictList);

}  // namespace tobrin
