#pragma once

// One stage of the pipeline on tables written by the test itself: no files, no start-up.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/dialogue.h"
#include "engine/turn.h"
#include "knowledge/knowledge_files.h"
#include "support/scripted_random.h"
#include "support/test_host.h"

namespace tobrin::test {

class StageFixture : public ::testing::Test {
protected:
    StageFixture() {
        state.characterShown = true;
        host.settings.randomChoice = false;  // rotating choice: the scan makes no draws
        state.randomChoice = false;
    }

    /// Sets the dictionary and what start-up takes from it.
    void Dictionary(std::initializer_list<std::string> lines) {
        tables.dictList = StringList(lines);
        tables.questionList.Clear();
        BuildQuestionList(tables);
        tables.sections = FindSectionMarkers(tables.dictList);
    }

    /// Sets the working input and its words, as screening would split them.
    void Input(const std::string& w) {
        turn.w = w;
        state.inputWords.clear();
        std::string word;
        std::istringstream in(w);
        while (std::getline(in, word, ' ')) state.inputWords.push_back(word);
        if (w.find(' ') == std::string::npos) state.inputWords.push_back("");
    }

    std::vector<std::string> Said() const { return host.transcript.lines.Lines(); }

    KnowledgeTables tables;
    ScriptedRandom random;
    ConversationState state{tables, random};  // before the dialogue, which binds them
    TestHost host;
    Dialogue dialogue{state, host.host};
    Turn turn;
};

}  // namespace tobrin::test
