#pragma once

// What the text operations read and write besides their arguments: the knowledge tables,
// the random source, two settings and the conversation values they share with the dialogue
// engine. The engine's conversation state extends this, so it passes itself in.

#include <string>
#include <string_view>
#include <vector>

#include "knowledge/knowledge_tables.h"
#include "text/random_source.h"

namespace tobrin {

/// The bot's display name; every bot line starts with it and ": ".
inline constexpr std::string_view kBotName = "Tobrin";

/// The user's name until the user has given one.
inline constexpr std::string_view kUnknownUserName = "...hmm nie podales mi swojego imienia";

struct TextContext {
    KnowledgeTables* tables = nullptr;
    RandomSource* random = nullptr;

    // Settings, as the window shows them when the turn starts.
    bool randomChoice = true;  // "Wybieraj losowo": random alternative; off: rotating
    bool thoughtsOn = true;    // "Myśli programu": the sentence generator may speak
    // Search the tables line by line instead of through their indexes: the reference the
    // indexes are tested against.
    bool literalLookups = false;

    // Conversation values.
    int mood = 0;              // friendliness towards the user, unbounded
    int rotationCounter = 0;   // steps the rotating choice, across lines and turns
    int currentDictLine = 0;   // dictionary line being matched
    std::string userName = std::string(kUnknownUserName);
    bool userIsFemale = false;
    std::string rawInput;       // the line being answered, as received
    std::string reflectedRest;  // tail of the user's line that answers may quote
    std::string lastInput;      // working input of the last full turn
    std::string lastReply;      // dictionary answer of the last full turn
    std::vector<std::string> inputWords;  // words of the current input, from screening
};

/// Receives a finished bot line ("Tobrin: ..."); the engine hands it to the output routine.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void Say(const std::string& line) = 0;
};

}  // namespace tobrin
