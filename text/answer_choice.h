#pragma once

// Choosing one alternative of a dictionary line's answers (random, rotating or by mood),
// cutting it out, and the mood score that the input moves.

#include <string>
#include <string_view>

#include "text/text_context.h"

namespace tobrin {

/// Returns the number of separators at positions 1 to |text| - 1, or 1 when there are none.
int CountAlternatives(std::string_view text, char separator);

/// Returns the 1-based number of the answer to take; by mood beyond the thresholds,
/// otherwise random (ctx.randomChoice) or rotating (advances ctx.rotationCounter).
int ChooseAlternative(std::string_view answers, TextContext& ctx);

/// Returns the t-th answer of the list (the last one past the end); reply unchanged for an
/// empty list.
std::string TakeAlternative(std::string_view answers, int t, std::string reply);

/// Returns the 1-based number of an answer that fits ctx.mood, or a random one.
int ChooseByMood(std::string_view answers, TextContext& ctx);

/// Moves ctx.mood by the input (comparison form) after taking dictionary line lineIndex.
void UpdateMood(std::string_view input, int lineIndex, TextContext& ctx);

}  // namespace tobrin
