#pragma once

// The digits-only rule of the messenger number edits, for typed and for pasted text.

#include <string>
#include <string_view>

namespace tobrin::window {

inline constexpr char32_t kBackspace = 8;

/// Returns whether a typed character reaches the edit: backspace and "0" to "9" only.
bool PassesDigitsFilter(char32_t typed);

/// Returns text (UTF-8) with everything but the digits "0" to "9" taken out.
std::string KeepDigits(std::string_view text);

}  // namespace tobrin::window
