/*
 * Keeps an ordered list of text lines in memory and moves it between code page 1250 files and the
 * vector behind the list. Loading reads and checks the whole file first, then splits it into
 * entries; saving joins the entries into one text and hands that over for writing. Comparisons
 * ignore case through a 256-byte table built on first use. Changes to the content renew the list's
 * stamp, which is how an index built over the list notices that it is stale.
 */
#include "string_list.h"

#include <fcntl.h>
#include <iconv.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <filesystem>

#include "text/codepage.h"
#include "text/safe_file.h"
#include "tobrin_error.h"

namespace tobrin {

namespace {

// Lower-case form of each code page 1250 byte, taken once from iconv and the C library's
// wide-character case mapping (in the C.UTF-8 locale, which knows every letter).
const std::array<unsigned char, 256>& LowerCaseTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> lower{};
        // Starting from identity means a byte that cannot be converted in either direction simply
        // keeps its own value.
        for (int b = 0; b < 256; ++b) lower[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
        iconv_t toWide = iconv_open("WCHAR_T", "CP1250");
        iconv_t fromWide = iconv_open("CP1250", "WCHAR_T");
        locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (toWide != reinterpret_cast<iconv_t>(-1) && fromWide != reinterpret_cast<iconv_t>(-1)) {
            // Each upper-half byte goes to a wide character, is lower-cased there and comes back:
            // 0xA3 (Ł) becomes U+0142 and then 0xB3 (ł).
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
        // Filled outside the iconv branch, so ASCII letters fold even when no converter could be
        // opened.
        for (int b = 'A'; b <= 'Z'; ++b) lower[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b - 'A' + 'a');
        if (utf8) freelocale(utf8);
        if (toWide != reinterpret_cast<iconv_t>(-1)) iconv_close(toWide);
        if (fromWide != reinterpret_cast<iconv_t>(-1)) iconv_close(fromWide);
        return lower;
    }();
    return table;
}

const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "katalog";
    if (S_ISFIFO(mode)) return "kolejka FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "urządzenie";
    if (S_ISSOCK(mode)) return "gniazdo";
    return "plik nieznanego rodzaju";
}

std::string DescribeFile(const std::string& fileName) {
    return "\"" + fileName + "\" (w katalogu " + CurrentDirectory() + ")";
}

}  // namespace

std::uint64_t ContentStamp::Next() {
    // fetch_add returns the old value, so the first stamp is 1. Relaxed order is enough because
    // only uniqueness matters; the counter guards no other data.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The table maps one byte to one byte, so texts of different length can never be equal.
    if (a.size() != b.size()) return false;
    const auto& lower = LowerCaseTable();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter where char is signed: a byte above 127 would otherwise become a huge
        // index.
        if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])]) return false;
    }
    return true;
}

std::string CaseFolded(std::string_view text) {
    const auto& lower = LowerCaseTable();
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
    return folded;
}

std::string CurrentDirectory() {
    // The error_code overload does not throw on a failed lookup, so the error message being built
    // still gets out, with "?" as the directory.
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    return error ? std::string("?") : path.string();
}

// The limit is inclusive: Insert passes Count, the others Count - 1. On an empty list that is -1,
// so even index 0 is refused.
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

// The reference points into the vector, so do not hold it across a change to the list.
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

// The old entries are destroyed before text is read, so text must not view an entry of this same
// list.
void StringList::SetText(std::string_view text) {
    lines_.clear();
    stamp_.Renew();
    ForEachLine(text, [this](std::string_view line) { lines_.emplace_back(line); });
}

// Entry count survives a save and load: an empty entry becomes a bare CR LF, which splits back
// into one empty entry.
std::string StringList::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        // An entry that holds a line break (a message can carry one) stays one line.
        for (char c : line) text += c == '\r' || c == '\n' ? ' ' : c;
        text += "\r\n";
    }
    return text;
}

std::string ReadKnowledgeFile(const std::string& fileName) {
    // Without O_NONBLOCK a FIFO in the file's place would hang the open until a writer comes.
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw TobrinError("nie można otworzyć pliku " + DescribeFile(fileName) + ": " + std::strerror(errno));
    struct stat status {};
    // Checking the open descriptor rather than the name ensures that the file tested is the one
    // read below.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        throw TobrinError("nie można odczytać pliku " + DescribeFile(fileName) + ": to nie jest zwykły plik, tylko " +
                          KindOfFile(status.st_mode));
    }
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        // A signal can interrupt a read before any data arrives; that is retried, not reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved first because close and the directory lookup may overwrite errno.
            const int readErrno = errno;
            close(fd);
            throw TobrinError("błąd odczytu pliku " + DescribeFile(fileName) + ": " + std::strerror(readErrno));
        }
        if (got == 0) break;
        content.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    if (const char* encoding = ForeignEncoding(content))
        throw TobrinError("plik " + DescribeFile(fileName) + " jest zapisany w " + encoding +
                          ", a pliki wiedzy muszą być w stronie kodowej 1250");
    return content;
}

void StringList::LoadFromFile(const std::string& fileName) {
    // The read finishes or throws before SetText runs, so a failed load leaves the list as it was.
    SetText(ReadKnowledgeFile(fileName));
}

void StringList::SaveToFile(const std::string& fileName) const {
    // An empty result means success; otherwise it is the reason quoted in the error.
    const std::string failure = ReplaceFileContents(fileName, Text());
    if (!failure.empty()) throw TobrinError("nie można zapisać pliku " + DescribeFile(fileName) + ": " + failure);
}

}  // namespace tobrin
