#pragma once

// Texts to speak that hold alternatives separated by "|": one of them is said.

#include <string>

#include "text/random_source.h"

namespace tobrin {

/// Returns one of the "|"-separated alternatives of text, chosen with one draw of
/// random.Random(count); text without "|" comes back whole, without a draw.
std::string PickAlternative(const std::string& text, RandomSource& random);

}  // namespace tobrin
