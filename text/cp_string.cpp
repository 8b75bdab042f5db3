/*
 * Translates 1-based positions into the 0-based ones of std::string and reads integers from text.
 * Position 0 means "not found", so a result of FindPos can be tested directly or passed on to
 * TextAfter. The editing functions clamp or refuse bad positions before they touch the string, and
 * TryParseInt picks a hexadecimal or a decimal reader by the prefix.
 */
#include "cp_string.h"

#include "tobrin_error.h"

namespace tobrin {

int FindPos(std::string_view needle, std::string_view text) {
    if (needle.empty()) return 0;
    const auto at = text.find(needle);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

void DeleteAt(std::string& text, int pos, int count) {
    // std::string::erase throws when the position is past the end, and a negative count would turn
    // into a huge unsigned one.
    if (pos < 1 || pos > Length(text) || count <= 0) return;
    text.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}

void InsertAt(std::string& text, std::string_view piece, int pos) {
    if (pos < 1) pos = 1;
    // Length + 1 becomes the 0-based index text.size(), the last one that insert accepts.
    if (pos > Length(text)) pos = Length(text) + 1;
    text.insert(static_cast<std::size_t>(pos - 1), piece);
}

std::string SubString(std::string_view text, int pos, int count) {
    // count is not shortened by the move: SubString("abcd", -1, 2) gives "ab".
    if (pos < 1) pos = 1;
    if (count <= 0 || pos > Length(text)) return {};
    return std::string(text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count)));
}

std::string TextAfter(std::string_view text, int pos) {
    if (pos < 0) pos = 0;
    if (pos >= Length(text)) return {};
    return std::string(text.substr(static_cast<std::size_t>(pos)));
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checked after each digit, so value cannot overflow 64 bits however long the text is;
        // leading zeros do no harm.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    // The bit pattern is kept: FFFFFFFF gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through because it is valid after a minus sign; without one, the range
        // check below rejects it.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> TryParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Tested before the decimal form, which would stop at the "x". A sign is read only by
    // ParseDecimal, so "-$5" is no number.
    if (text.starts_with("0x") || text.starts_with("0X")) return ParseHex(text.substr(2));
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return ParseHex(text.substr(1));
    return ParseDecimal(text);
}

std::int32_t ParseInt(std::string_view text) {
    if (auto value = TryParseInt(text)) return *value;
    throw TobrinError("\"" + std::string(text) + "\" nie jest prawidłową liczbą całkowitą");
}

}  // namespace tobrin
