#pragma once

// The options of the settings page that the engine and the reply output read, each starting
// from the window's default. A host owns one and keeps it current; readers look at it when
// they need a value, so a change applies from the next reader on.

#include <string>

namespace tobrin {

inline constexpr const char* kDefaultTtsEngine = "{DC7179BA-8589-44D8-8FF7-1799980B35F1}";

struct Settings {
    bool learn = false;                         // "Ucz się z programu": write dict.ai and generate.ai at close
    bool randomQuestions = false;               // "Losowe pytania": the bot may put a random question of its own
    bool moreThoughts = true;                   // "Więcej myśli": thoughts wander on when the input offers none
    bool botThoughts = true;                    // "Myśli programu": the sentence generator speaks at all
    bool randomChoice = true;                   // "Wybieraj losowo": random alternative; off: rotating
    bool polishLetters = true;                  // "Pisz z ogonkami": the transcript keeps Polish letters
    bool typingDelay = false;                   // "Opóźnienie pisania": pauses before answers and sends
    bool longerAnswers = false;                 // "Dłuższe odpowiedzi": collect every matching answer
    bool keepTalking = true;                    // "Podtrzymuj rozmowę": idle prompts
    bool speech = true;                         // "Synteza mowy": speak with the engine below
    std::string ttsEngine = kDefaultTtsEngine;  // "Voice Engine TTS:"
    int learnLength = 7;                        // "Długość uczonych zwrotów": shorter answers become keys
};

}  // namespace tobrin
