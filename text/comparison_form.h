#pragma once

// The comparison form in which inputs, dictionary keys, theme trigger words and first
// names are compared: ASCII letters lower-cased, Polish letters folded to their base letters.

#include <string>
#include <string_view>

namespace tobrin {

/// Returns the plain lower-case ASCII letter for a Polish diacritic letter of code page
/// 1250 (either case); every other byte unchanged.
unsigned char FoldChar(unsigned char byte);

/// Replaces every byte of text by FoldChar of it, in place.
void FoldDiacritics(std::string& text);

/// Returns a copy of text with ASCII letters lower-cased and Polish letters folded.
std::string ToComparisonForm(std::string_view text);

}  // namespace tobrin
