#pragma once

// The two halves of a dictionary or word-network line, split at its first "=".

#include <optional>
#include <string>
#include <string_view>

namespace tobrin {

/// Returns the key of a line: the text before its first "=", empty when there is no "=" or
/// it stands first.
std::string LineKey(std::string_view line);

/// Returns LineKey as a view into line, for scans that only compare it.
std::string_view LineKeyView(std::string_view line);

/// Returns the text after the first "=" of a line, empty when there is none.
std::string LineAnswers(std::string_view line);

/// Returns text as a dictionary key can hold it: every "=" becomes a blank, since a key ends
/// at its line's first "=" and would otherwise read back cut short.
std::string KeyForm(std::string_view text);

/// Returns the key of a word-network line: the text before its last "=", since successor
/// lists never hold one while a phrase learned as typed may.
std::string NetworkLineKey(std::string_view line);

/// Returns the successor list of a word-network line: the text after its last "=".
std::string NetworkLineSuccessors(std::string_view line);

/// Reads one successor entry of a word-network line: decimal digits only, as learning writes
/// them (no blank, sign or hexadecimal prefix). A number too big for int gives INT_MAX.
std::optional<int> ReadSuccessor(std::string_view entry);

/// Returns what is wrong with one successor entry in a network of entries keys, or "" when
/// it is a number from 1 to entries.
std::string SuccessorFault(std::string_view entry, int entries);

}  // namespace tobrin
