#pragma once

// Filling in a chosen answer: names into its placeholders, feminine forms, the user's own
// words reflected into it ("#", "@", "$"), and rudeness when the mood has sunk.

#include <string>
#include <string_view>

#include "text/text_context.h"

namespace tobrin {

/// Fills answer in place. key is the dictionary key the answer came from, input the turn's
/// working input in comparison form.
void PersonaliseAnswer(std::string& answer, std::string_view key, std::string_view input, TextContext& ctx);

/// Turns first-person fragments into second-person ones and back, in place.
void ReflectPersons(std::string& text);

/// Works an insult into answer when ctx.mood is below -15.
void InsultAnswer(std::string& answer, TextContext& ctx);

}  // namespace tobrin
