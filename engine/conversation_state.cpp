#include "conversation_state.h"

namespace tobrin {

ConversationState::ConversationState() {
    // TextContext starts with the unknown-user text for the text operations' own use; at
    // program load the name is empty until the window is shown.
    userName.clear();
}

void ConversationState::SetShowValues() {
    nameKnown = false;
    awaitingName = false;
    fallbackSeen = false;
    expectDefinition = false;
    greeted = false;
    characterShown = true;
    numberTalkCounter = 0;
    thoughtStart = 0;
    mood = 0;
    userName = std::string(kUnknownUserName);
    pendingKey.clear();
    lastQuestion = "...";
    rotationCounter = 0;
    recalledInputs.push_back("...");
}

}  // namespace tobrin
