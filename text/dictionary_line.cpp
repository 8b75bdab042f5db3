#include "text/dictionary_line.h"

#include "text/cp_string.h"

namespace tobrin {

std::string_view LineKeyView(std::string_view line) {
    const auto at = line.find('=');
    return at == std::string_view::npos ? std::string_view() : line.substr(0, at);
}

std::string LineKey(std::string_view line) {
    return std::string(LineKeyView(line));
}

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

}  // namespace tobrin
