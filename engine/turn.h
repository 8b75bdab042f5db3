#pragma once

// The values that live for one call of Respond only.

#include <string>

namespace tobrin {

struct Turn {
    std::string w;                     // the working input: comparison form, screened, maybe redirected
    std::string a;                     // the dictionary answer of this turn
    std::string leadPhrase;            // the line's first two words, "" for a line of one word
    bool randomQuestionTaken = false;  // the bot drew a random question of its own
};

}  // namespace tobrin
