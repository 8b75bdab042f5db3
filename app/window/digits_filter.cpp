#include "digits_filter.h"

namespace tobrin::window {

bool PassesDigitsFilter(char32_t typed) {
    return typed == kBackspace || (typed >= U'0' && typed <= U'9');
}

std::string KeepDigits(std::string_view text) {
    // Bytes of a multi-byte UTF-8 character are never ASCII digits.
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

}  // namespace tobrin::window
