#pragma once

// The animations every shipped character must have: all that the engine plays, and the
// showing and hiding ones.

#include <string>
#include <vector>

namespace tobrin::test {

inline const std::vector<std::string> kCharacterAnimations = {
    "Acknowledge", "Confused",  "Decline", "DoMagic1", "Explain",  "GestureDown", "GetAttention", "Greet",
    "LookDown",    "LookLeft",  "Pleased", "Read",     "RestPose", "Sad",         "Search",       "Suggest",
    "Think",       "Uncertain", "Wave",    "Write",    "Show",     "Hide"};

}  // namespace tobrin::test
