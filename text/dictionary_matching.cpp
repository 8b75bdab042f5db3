/*
 * Decides whether a dictionary line's key fits the input. KeyMatchesInput cuts the key from the
 * line, lets KeyMatchRule choose a rule from its shape and runs the matcher for that rule. The
 * shorter single-word keys and the tolerant comparison share LengthRulesMatch, which is also the
 * fallback for word endings. ctx.currentDictLine must already be the number of the line being
 * tested, since it decides whether the curse rules apply. DictKeyLine and IsDictKey, by contrast,
 * look for an equal key.
 */
#include "text/dictionary_matching.h"

#include <string>

#include "text/cp_string.h"
#include "text/dictionary_line.h"

namespace tobrin {
namespace {

// Without tables no line counts as a curse, so longer keys then go to the tolerant rule.
bool InCurseSection(const TextContext& ctx) {
    return ctx.tables != nullptr && ctx.tables->sections.InCurses(ctx.currentDictLine);
}

// The text after position pos, as TextAfter gives it, without a copy.
std::string_view ViewAfter(std::string_view text, int pos) {
    if (pos < 0) pos = 0;
    return pos >= Length(text) ? std::string_view() : text.substr(static_cast<std::size_t>(pos));
}

// Every word of the key must appear in the input in the key's order, each but the last
// followed by a blank; the last one must start a word of the input.
bool PhraseMatches(std::string_view key, std::string_view input) {
    // Both views shrink from the front as words are found. For key "co to" and input "powiedz co
    // to jest", "co " is found, the input left is " to jest", and "to " is then found at position
    // 2 after a blank.
    std::string_view ks = key;
    std::string_view is = input;
    int b = FindPos(" ", ks);
    while (b > 1) {
        const std::string_view word = ks.substr(0, static_cast<std::size_t>(b - 1));
        ks = ViewAfter(ks, b);
        if (!Contains(is, std::string(word) + " ")) return false;
        // Continues after the first occurrence of the word, which need not be the one
        // followed by the blank.
        is = ViewAfter(is, FindPos(word, is) + Length(word));
        b = FindPos(" ", ks);
    }
    // A last word of one or two letters must also be followed by a blank, so that "to" does not
    // match the start of "tomek"; a longer one may go on with an ending.
    const int q = Length(ks) > 2 ? FindPos(ks, is) : FindPos(std::string(ks) + " ", is);
    // q is 1-based, so q - 2 indexes the character before the match; testing q == 1 first keeps
    // that index from going below 0.
    return q != 0 && (q == 1 || is[static_cast<std::size_t>(q - 2)] == ' ');
}

// Rules by length: short keys as whole words (curses too), four letters and longer curses at
// a word start, other longer keys against each input word with typing errors allowed.
MatchRule LengthRule(std::string_view key, bool inCurses) {
    if (Length(key) <= 3) return MatchRule::WholeWord;
    if (Length(key) == 4 || inCurses) return MatchRule::WordStart;
    return MatchRule::TolerantWord;
}

bool LengthRulesMatch(std::string_view key, std::string_view input, const TextContext& ctx) {
    switch (LengthRule(key, InCurseSection(ctx))) {
        case MatchRule::WholeWord: {
            const std::string k(key);
            // The four tests cover a word in the middle, at the end, at the start and as the whole
            // input; thus "on" does not match "ona".
            return Contains(input, " " + k + " ") || EndsWith(input, " " + k) || BeginsWith(input, k + " ") ||
                   input == key;
        }
        case MatchRule::WordStart:
            return BeginsWith(input, key) || Contains(input, " " + std::string(key));
        default:
            // Compares with ctx.inputWords, not with input, so the caller must have filled it for
            // the current input.
            for (const auto& word : ctx.inputWords) {
                if (WordsAlike(key, word)) return true;
            }
            return false;
    }
}

bool WordEndingMatches(std::string_view ending, std::string_view input, const TextContext& ctx) {
    std::string_view rest = input;
    while (!rest.empty()) {
        const auto blank = rest.find(' ');
        const std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        // An empty ending is a suffix of any word, so the key "^" alone matches every input that
        // is not empty.
        if (EndsWith(word, ending)) return true;
    }
    const auto lastBlank = input.rfind(' ');
    const std::string_view lastWord = lastBlank == std::string_view::npos ? input : input.substr(lastBlank + 1);
    // For a four-letter ending this accepts a last word that begins with it: "^kota" also matches
    // "kotami".
    return LengthRulesMatch(ending, lastWord, ctx);
}

}  // namespace

MatchRule KeyMatchRule(std::string_view key, bool inCurses) {
    // Comes first, so a key of several words is a phrase even when it begins with "$", "X" or "^".
    // A key that begins or ends with a blank is not taken for a phrase.
    if (!key.empty() && key.back() != ' ' && FindPos(" ", key) >= 2) return MatchRule::Phrase;
    if (BeginsWith(key, "$")) return MatchRule::Deferred;
    if (Contains(key, "jak")) return MatchRule::InputStart;
    // A capital X cannot be mistaken for a letter of the input, whose ASCII letters are
    // lower-cased.
    if (BeginsWith(key, "X")) return MatchRule::Anywhere;
    if (BeginsWith(key, "^")) return MatchRule::WordEnding;
    return LengthRule(key, inCurses);
}

const char* MatchRuleName(MatchRule rule) {
    switch (rule) {
        case MatchRule::Phrase:
            return "fraza";
        case MatchRule::Deferred:
            return "$ gdziekolwiek, odłożona";
        case MatchRule::InputStart:
            return "jak: początek wejścia";
        case MatchRule::Anywhere:
            return "X gdziekolwiek";
        case MatchRule::WordEnding:
            return "^ końcówka słowa";
        case MatchRule::WholeWord:
            return "całe słowo";
        case MatchRule::WordStart:
            return "początek słowa";
        case MatchRule::TolerantWord:
            return "słowo z literówkami";
    }
    return "?";
}

bool KeyMatchesInput(std::string_view input, std::string_view line, const TextContext& ctx) {
    const std::string_view key = LineKeyView(line);
    switch (KeyMatchRule(key, InCurseSection(ctx))) {
        case MatchRule::Phrase:
            return PhraseMatches(key, input);
        case MatchRule::Deferred:
        case MatchRule::Anywhere:
            // The marker is cut off first. A key of the marker alone leaves an empty text, which
            // Contains never finds.
            return Contains(input, key.substr(1));
        case MatchRule::InputStart:
            return BeginsWith(input, key);
        case MatchRule::WordEnding:
            return WordEndingMatches(key.substr(1), input, ctx);
        // The three length rules end here; LengthRulesMatch works out which one from the same key
        // and section.
        default:
            return LengthRulesMatch(key, input, ctx);
    }
}

bool WordsAlike(std::string_view key, std::string_view word) {
    if (word.empty() || key.empty()) return false;
    if (word.front() != key.front()) return false;
    const std::size_t n = key.size();
    const char last = key.back();
    int r = 0;
    // The key's last letter must stand at its own place or one further on. Whatever follows it in
    // word is ignored, which lets inflected endings pass.
    if (word.size() >= n && word[n - 1] == last) {
        r = 1;
    } else if (word.size() >= n + 1 && word[n] == last) {
        r = 2;
    } else {
        return false;
    }
    // The head is the part of word before the matched last letter: for a key of five letters, 4
    // letters when r is 1 and 5 when r is 2.
    const int e = Length(key) - 2 + r;
    if (e == 0) return false;
    // The character that matched the key's last one is left out of the head.
    std::string pool(key);
    int misses = 0;
    for (char c : word.substr(0, static_cast<std::size_t>(e))) {
        const auto at = pool.find(c);
        if (at == std::string::npos) {
            ++misses;
        } else {
            // Each letter of the key can be used once, so doubled letters count separately, while
            // the order of letters within the head does not matter.
            pool.erase(at, 1);
        }
    }
    misses += Length(pool);
    return word.size() > 8 ? misses <= 2 : misses <= 1;
}

int DictKeyLine(std::string_view text, const StringList& dictList) {
    // Stored keys cannot hold "=", so text gets the same replacement before comparing: "a=b" is
    // looked up as "a b".
    const std::string wanted = KeyForm(text);
    for (int i = 0; i < dictList.Count(); ++i) {
        const std::string_view key = LineKeyView(dictList.Get(i));
        // A line without "=" has an empty key and is passed over, so an empty text gives -1 here,
        // although IsDictKey accepts it.
        if (!key.empty() && key == wanted) return i;
    }
    return -1;
}

bool IsDictKey(std::string_view text, const StringList& dictList) {
    return text.empty() || DictKeyLine(text, dictList) != -1;
}

}  // namespace tobrin
