#pragma once

// String operations with 1-based positions, as the knowledge files and the dialogue rules
// count them. Strings are byte strings in code page 1250; every comparison is byte-exact.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tobrin {

/// Returns the 1-based position of the first occurrence of needle in text, or 0 when it
/// does not occur or needle is empty.
int FindPos(std::string_view needle, std::string_view text);

/// Returns whether needle occurs in text; the empty needle never does.
inline bool Contains(std::string_view text, std::string_view needle) { return FindPos(needle, text) != 0; }

/// Returns whether the first occurrence of prefix in text is at position 1.
inline bool BeginsWith(std::string_view text, std::string_view prefix) { return FindPos(prefix, text) == 1; }

/// Returns whether text ends with suffix (any suffix, the empty one included).
bool EndsWith(std::string_view text, std::string_view suffix);

/// Deletes count characters at position pos; nothing when pos is below 1 or past the end,
/// and stops at the end of the string.
void DeleteAt(std::string& text, int pos, int count);

/// Inserts piece before the character at pos; pos below 1 inserts at the start, pos past
/// the end appends.
void InsertAt(std::string& text, std::string_view piece, int pos);

/// Returns count characters from position pos: empty when pos is past the end or count is
/// 0 or less; pos below 1 counts as 1 with count unchanged; count is cut at the end.
std::string SubString(std::string_view text, int pos, int count);

/// Returns the first count characters (empty for count 0 or less).
inline std::string LeftPart(std::string_view text, int count) { return SubString(text, 1, count); }

/// Returns the text after position pos (all of it for pos 0 or less).
std::string TextAfter(std::string_view text, int pos);

/// Returns the length of text as the dialogue rules count it.
inline int Length(std::string_view text) { return static_cast<int>(text.size()); }

/// Reads text as a 32-bit integer: optional leading blanks, then an optional sign and
/// decimal digits within the signed range, or one of the prefixes "$", "x", "X", "0x",
/// "0X" and hexadecimal digits fitting 32 bits (80000000 and above read as negative).
std::optional<std::int32_t> TryParseInt(std::string_view text);

/// Reads text as TryParseInt does; throws TobrinError naming the text when it is no number.
std::int32_t ParseInt(std::string_view text);

}  // namespace tobrin
