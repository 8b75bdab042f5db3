#pragma once

// Conversion between the engine's code page 1250 and UTF-8, for the edges of the program
// (terminal, window, speech). Done with iconv.

#include <string>
#include <string_view>

namespace tobrin {

/// Returns text converted from UTF-8 to code page 1250; a character that code page 1250
/// lacks, or a byte that is not valid UTF-8, becomes "?".
std::string Utf8ToCp1250(std::string_view text);

/// Returns text converted from code page 1250 to UTF-8; the five byte values that code
/// page 1250 leaves undefined become "?".
std::string Cp1250ToUtf8(std::string_view text);

/// Returns whether every byte of text is a defined character of code page 1250.
bool IsValidCp1250(std::string_view text);

/// Returns the name of the encoding that the start of a file's bytes shows to be other than
/// code page 1250 (a byte-order mark, or UTF-16 without one), or nullptr when none shows.
const char* ForeignEncoding(std::string_view bytes);

}  // namespace tobrin
