#include "engine/network_builder.h"

#include "engine/conversation_state.h"
#include "engine/turn.h"
#include "engine/word_associations.h"
#include "text/cp_string.h"

namespace tobrin {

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
    for (int i = 0; i < tables.genKeys.Count(); ++i) {
        if (Contains(tables.genKeys.Get(i), " ")) tables.multiWordGenIndex.push_back(i);
    }
    return tables;
}

}  // namespace tobrin
