#pragma once

// Input screening: repeated lines, bare question marks, empty lines and keyboard mash get a
// canned reply before the dictionary is consulted; the words of the input are split.

#include <string>
#include <string_view>

#include "text/text_context.h"

namespace tobrin {

/// Screens input (comparison form), which may lose a leading "a ". Returns true when it
/// passes, with ctx.inputWords filled; false when a reply has been said through out.
bool ScreenInput(std::string& input, TextContext& ctx, LineSink& out);

/// Returns the first keyboard-mash letter pair that text holds, or the empty text; an input
/// holding one is answered as gibberish.
std::string_view FindMashPair(std::string_view text);

}  // namespace tobrin
