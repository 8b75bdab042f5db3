/*
 * Grows a word network by feeding sentences through the learning step that conversations use.
 * CorpusSentences prepares the text; LearnNetworkFromSentences then gives each sentence a fresh
 * Turn while one ConversationState, pointing at the tables under construction, carries over from
 * sentence to sentence.
 */
#include "engine/network_builder.h"

#include <algorithm>

#include "engine/conversation_state.h"
#include "engine/turn.h"
#include "engine/word_associations.h"
#include "text/codepage.h"
#include "text/cp_string.h"

namespace tobrin {

StringList CorpusSentences(const StringList& utf8Lines) {
    constexpr char kTie = '~';
    constexpr char kNoBreakSpace = '\xA0';  // code page 1250
    StringList sentences;
    for (const auto& line : utf8Lines) {
        std::string sentence = Utf8ToCp1250(line);
        std::replace(sentence.begin(), sentence.end(), kTie, kNoBreakSpace);
        sentences.Add(sentence);
    }
    return sentences;
}

KnowledgeTables LearnNetworkFromSentences(const StringList& sentences) {
    KnowledgeTables tables;
    tables.genKeys.Add("...");
    tables.genAnswers.Add("");
    SeededRandom random(1);  // the thought start it picks is not kept
    ConversationState state;
    state.tables = &tables;
    state.random = &random;
    for (const auto& sentence : sentences) {
        if (sentence.empty()) continue;
        state.rawInput = sentence;
        Turn turn;
        LearnAssociations(state, false, turn);
    }
    // Runs after all learning, since every sentence may append keys. "ala ma kota" yields the keys
    // "ala ma" and "kota"; only the first holds a blank and is indexed.
    for (int i = 0; i < tables.genKeys.Count(); ++i) {
        if (Contains(tables.genKeys.Get(i), " ")) tables.multiWordGenIndex.push_back(i);
    }
    return tables;
}

}  // namespace tobrin
