#pragma once

// Everything the dialogue engine remembers from one reply to the next. The part that the
// text operations share lives in TextContext; the rest is added here. One object serves the
// whole program: lines typed in the window and lines from the messenger share it.

#include <cstdint>
#include <string>
#include <vector>

#include "text/string_list.h"
#include "text/text_context.h"

namespace tobrin {

struct ConversationState : TextContext {
    /// Gives the values of program load: empty, false or 0, except forgetPendingKey.
    ConversationState();
    /// The same, over these tables and this random source.
    ConversationState(KnowledgeTables& tables, RandomSource& random) : ConversationState() {
        this->tables = &tables;
        this->random = &random;
    }

    /// Gives the values of the window's show (the start-up sequence sets them); the
    /// character counts as shown.
    void SetShowValues();

    // Texts.
    std::string pendingKey;          // the key whose answer the user's next line gives
    std::string previousPendingKey;  // pendingKey after the previous pending-key step
    std::string lastQuestion;        // the last question put to the user
    std::string currentTheme;        // the theme being followed, "" for none

    // Flags.
    bool nameKnown = false;         // the name dialogue has ended
    bool awaitingName = false;      // the next line answers the name question
    bool fallbackSeen = false;      // the bot has fallen back to small talk once
    bool expectDefinition = false;  // the next explanation defines the word asked about
    bool greeted = false;           // the greeting animation has been played
    bool botAsking = false;         // pendingKey holds a question of the bot's own
    bool forgetPendingKey = true;   // drop pendingKey on the next turn (after a question turn)
    bool characterShown = false;    // the character is shown and acts
    bool splitInput = false;        // the current typed line is answered in two parts

    // Integers.
    int numberTalkCounter = 0;  // cycles 1, 2, 3, 0 and picks the number phrase
    int thoughtStart = 0;       // genKeys position of the next thought; 0: none
    int themeAnswerIndex = 0;   // themeWork position of this turn's theme question, or -1
    int lastNumber = 0;         // the number read by the number talk

    // Lists.
    StringList themeWork;                           // groups: theme name, remaining count, the remaining questions
    std::vector<std::string> recalledInputs;        // earlier inputs the bot may say back
    std::vector<std::string> deferredAnswers;       // answers of "$" keys, for the next fallback
    std::vector<std::string> longAnswerCandidates;  // one scan's answers, longer-answers mode
    std::vector<std::uint32_t> relatedQuestions;    // questionList positions of one search
};

}  // namespace tobrin
