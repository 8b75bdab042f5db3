#include "string_list.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <locale.h>
#include <sstream>
#include <unistd.h>

#include "tobrin_error.h"

namespace tobrin {

namespace {

// Lower-case form of each code page 1250 byte, taken once from iconv and the C library's
// wide-character case mapping (in the C.UTF-8 locale, which knows every letter).
const std::array<unsigned char, 256>& LowerCaseTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> lower{};
        for (int b = 0; b < 256; ++b) lower[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
        iconv_t toWide = iconv_open("WCHAR_T", "CP1250");
        iconv_t fromWide = iconv_open("CP1250", "WCHAR_T");
        locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (toWide != reinterpret_cast<iconv_t>(-1) && fromWide != reinterpret_cast<iconv_t>(-1)) {
            for (int b = 128; b < 256; ++b) {
                char byte = static_cast<char>(b);
                wchar_t wide = 0;
                char* in = &byte;
                std::size_t inLeft = 1;
                char* out = reinterpret_cast<char*>(&wide);
                std::size_t outLeft = sizeof wide;
                if (iconv(toWide, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) continue;
                wchar_t folded = utf8 ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(wide), utf8))
                                      : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wide)));
                char result = 0;
                in = reinterpret_cast<char*>(&folded);
                inLeft = sizeof folded;
                out = &result;
                outLeft = 1;
                if (iconv(fromWide, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
                    lower[static_cast<std::size_t>(b)] = static_cast<unsigned char>(result);
            }
        }
        for (int b = 'A'; b <= 'Z'; ++b) lower[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b - 'A' + 'a');
        if (utf8) freelocale(utf8);
        if (toWide != reinterpret_cast<iconv_t>(-1)) iconv_close(toWide);
        if (fromWide != reinterpret_cast<iconv_t>(-1)) iconv_close(fromWide);
        return lower;
    }();
    return table;
}

std::string DescribeFile(const std::string& fileName) {
    return "\"" + fileName + "\" (w katalogu " + CurrentDirectory() + ")";
}

}  // namespace

std::uint64_t ContentStamp::Next() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& lower = LowerCaseTable();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])]) return false;
    }
    return true;
}

std::string CurrentDirectory() {
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    return error ? std::string("?") : path.string();
}

void StringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw TobrinError("indeks listy poza zakresem: " + std::to_string(index) + " (liczba elementów " +
                          std::to_string(Count()) + ")");
}

void StringList::Insert(int index, std::string line) {
    CheckIndex(index, Count());
    lines_.insert(lines_.begin() + index, std::move(line));
    stamp_.Renew();
}

void StringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    lines_.erase(lines_.begin() + index);
    stamp_.Renew();
}

const std::string& StringList::Get(int index) const {
    CheckIndex(index, Count() - 1);
    return lines_[static_cast<std::size_t>(index)];
}

void StringList::Put(int index, std::string line) {
    CheckIndex(index, Count() - 1);
    lines_[static_cast<std::size_t>(index)] = std::move(line);
    stamp_.Renew();
}

int StringList::IndexOf(std::string_view text) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (EqualIgnoringCase(lines_[i], text)) return static_cast<int>(i);
    }
    return -1;
}

void StringList::SetText(std::string_view text) {
    lines_.clear();
    stamp_.Renew();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.emplace_back(text.substr(start));
            break;
        }
        lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

std::string StringList::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        // An entry that holds a line break (a message can carry one) stays one line.
        for (char c : line) text += c == '\r' || c == '\n' ? ' ' : c;
        text += "\r\n";
    }
    return text;
}

void StringList::LoadFromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw TobrinError("nie można otworzyć pliku " + DescribeFile(fileName) + ": " + std::strerror(errno));
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw TobrinError("błąd odczytu pliku " + DescribeFile(fileName));
    SetText(content.str());
}

void StringList::SaveToFile(const std::string& fileName) const {
    const std::string temporary = fileName + ".tmp";
    const std::string text = Text();
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) throw TobrinError("nie można zapisać pliku " + DescribeFile(fileName) + ": " + std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int savedErrno = errno;
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        std::remove(temporary.c_str());
        throw TobrinError("nie można zapisać pliku " + DescribeFile(fileName) + ": " + std::strerror(savedErrno ? savedErrno : errno));
    }
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        const int renameErrno = errno;
        std::remove(temporary.c_str());
        throw TobrinError("nie można zastąpić pliku " + DescribeFile(fileName) + ": " + std::strerror(renameErrno));
    }
}

}  // namespace tobrin
