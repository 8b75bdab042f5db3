#pragma once

// The in-memory tables built from the knowledge files at start and changed by learning.

#include <vector>

#include "knowledge/dictionary_index.h"
#include "knowledge/theme_index.h"
#include "text/network_index.h"
#include "text/string_list.h"

namespace tobrin {

/// Line indexes of the dictionary's section markers, taken once at start and not moved by
/// later insertions. A missing marker gives -1 (learned gives 0).
struct SectionIndexes {
    int mainSection = -1;   // "//Baza glowna": a match above it wins outright
    int generalEnd = -1;    // "//Na koniec ogólne": "co to" keys are inserted here
    int curses = -1;        // "//Przeklenstwa": first line of the curse section
    int botQuestions = -1;  // "//Pytania komputera": last line of the curse section
    int learned = 0;        // line after "//Dodatkowo wyuczone": new keys are inserted here

    /// Returns whether the dictionary line at index belongs to the curse section.
    bool InCurses(int index) const { return curses <= index && index <= botQuestions; }
};

struct KnowledgeTables {
    StringList dictList;      // every line of dict.ai, markers included
    StringList questionList;  // keys holding "?", the bot's own questions
    StringList genKeys;       // phrases of the word network
    StringList genAnswers;    // successor lists, pairwise with genKeys
    std::vector<int> multiWordGenIndex;  // genKeys positions of two-word keys, as loaded
    StringList themeList;     // lines of themes.ai
    SectionIndexes sections;

    // Lookups without a scan, kept current by learning (see their headers).
    DictionaryIndex dictIndex;
    NetworkIndex genKeyIndex;
    ThemeIndex themeIndex;
};

}  // namespace tobrin
