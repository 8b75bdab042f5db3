/*
 * Splits a line into key and rest and checks the entries of successor lists. Dictionary lines
 * split at the first "=", word-network lines at the last: "a=b=c" gives "a" and "b=c" as the
 * former, "a=b" and "c" as the latter. Use the pair of functions that belongs to the kind of line.
 */
#include "text/dictionary_line.h"

#include <algorithm>
#include <climits>

#include "text/cp_string.h"

namespace tobrin {

std::string_view LineKeyView(std::string_view line) {
    const auto at = line.find('=');
    return at == std::string_view::npos ? std::string_view() : line.substr(0, at);
}

std::string LineKey(std::string_view line) { return std::string(LineKeyView(line)); }

std::string LineAnswers(std::string_view line) {
    const int p = FindPos("=", line);
    return p == 0 ? std::string() : TextAfter(line, p);
}

std::string KeyForm(std::string_view text) {
    std::string key(text);
    for (char& c : key)
        if (c == '=') c = ' ';
    return key;
}

std::string NetworkLineKey(std::string_view line) {
    const auto at = line.rfind('=');
    return at == std::string_view::npos ? std::string() : std::string(line.substr(0, at));
}

std::string NetworkLineSuccessors(std::string_view line) {
    const auto at = line.rfind('=');
    return at == std::string_view::npos ? std::string() : std::string(line.substr(at + 1));
}

std::optional<int> ReadSuccessor(std::string_view entry) {
    if (entry.empty()) return std::nullopt;
    long long value = 0;
    for (char c : entry) {
        if (c < '0' || c > '9') return std::nullopt;
        // Clamping at every digit keeps the product within long long; once at INT_MAX, further
        // digits leave it there.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

std::string SuccessorFault(std::string_view entry, int entries) {
    const auto number = ReadSuccessor(entry);
    if (!number) return "następnik \"" + std::string(entry) + "\" nie jest liczbą";
    // Entries count from 1, so "0" is reported as out of range, as is a number clamped to INT_MAX
    // in a smaller network.
    if (*number < 1 || *number > entries)
        return "następnik " + std::string(entry) + " wskazuje poza plik (wpisów: " + std::to_string(entries) + ")";
    return {};
}

}  // namespace tobrin
