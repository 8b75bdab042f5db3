#include "codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

#include "tobrin_error.h"

namespace tobrin {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw TobrinError(std::string("iconv nie zna konwersji ") + from + " -> " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts text; an input sequence that cannot be converted is skipped (skipLength
    // tells how far) and replaced by "?".
    template <typename SkipLength>
    std::string Convert(std::string_view text, SkipLength skipLength) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(text.size() * 2 + 4);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: an unconvertible or broken sequence.
            const std::size_t skip = std::min(inLeft, skipLength(std::string_view(in, inLeft)));
            in += skip;
            inLeft -= skip;
            out += '?';
        }
        return out;
    }

private:
    iconv_t handle_;
};

// Length of the UTF-8 sequence at the start of text, at least 1.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return i;
    }
    return length;
}

}  // namespace

std::string Utf8ToCp1250(std::string_view text) {
    thread_local Converter converter("CP1250", "UTF-8");
    return converter.Convert(text, Utf8SequenceLength);
}

std::string Cp1250ToUtf8(std::string_view text) {
    thread_local Converter converter("UTF-8", "CP1250");
    return converter.Convert(text, [](std::string_view) { return std::size_t{1}; });
}

bool IsValidCp1250(std::string_view text) {
    // Which byte values code page 1250 defines, asked of iconv once.
    static const std::array<bool, 256> defined = [] {
        std::array<bool, 256> table{};
        Converter converter("UTF-8", "CP1250");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            table[static_cast<std::size_t>(b)] =
                converter.Convert(std::string_view(&byte, 1), [](std::string_view) { return std::size_t{1}; }) != "?" ||
                b == '?';
        }
        return table;
    }();
    for (char c : text)
        if (!defined[static_cast<unsigned char>(c)]) return false;
    return true;
}

namespace {

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

const char* ForeignEncoding(std::string_view bytes) {
    // A mark alone is no proof: "˙ţ" or "ďťż" can begin a line of code page 1250 text. A
    // UTF-16 text has zero bytes as well, a UTF-8 one reads as UTF-8 throughout.
    const std::string_view sample = bytes.substr(0, 4096);
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return "UTF-32 (ze znacznikiem BOM)";
    if ((bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) && sample.find('\0') != std::string_view::npos)
        return "UTF-16 (ze znacznikiem BOM)";
    if (bytes.starts_with("\xEF\xBB\xBF") && IsValidUtf8(bytes)) return "UTF-8 (ze znacznikiem BOM)";
    // Without a mark, UTF-16 text shows as a zero byte in every other place. A stray zero
    // byte in a learned line does not: most of one half of the places must be zero.
    const std::size_t even = sample.size() & ~std::size_t{1};
    if (even < 4) return nullptr;
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < even; ++i)
        if (sample[i] == '\0') ++zeros[i % 2];
    const std::size_t half = even / 2;
    if (zeros[0] * 10 >= half * 9 || zeros[1] * 10 >= half * 9) return "UTF-16";
    return nullptr;
}

}  // namespace tobrin
