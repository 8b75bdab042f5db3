#pragma once

// The ordered list of strings that holds every knowledge table, with the edge rules the
// tables rely on: 0-based indexes checked on every access, case-insensitive IndexOf, and
// whole-file load and save with the line breaks of the knowledge files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tobrin {

/// A number that changes with every change of a list's content and is never given twice, so
/// an index built over a list can tell whether it still describes it. A copy keeps the
/// number (same content); the list moved from gets a fresh one (it is empty now).
class ContentStamp {
public:
    ContentStamp() : value_(Next()) {}
    ContentStamp(const ContentStamp&) = default;
    ContentStamp& operator=(const ContentStamp&) = default;
    ContentStamp(ContentStamp&& other) noexcept : value_(other.value_) { other.Renew(); }
    ContentStamp& operator=(ContentStamp&& other) noexcept {
        value_ = other.value_;
        other.Renew();
        return *this;
    }
    void Renew() { value_ = Next(); }
    std::uint64_t Value() const { return value_; }
    // Lists compare by content alone.
    bool operator==(const ContentStamp&) const { return true; }

private:
    static std::uint64_t Next();
    std::uint64_t value_;
};

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> lines) : lines_(lines) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }

    /// Appends line at the end.
    void Add(std::string line) {
        lines_.push_back(std::move(line));
        stamp_.Renew();
    }
    /// Inserts line before index; index may be Count (append). Throws TobrinError outside 0..Count.
    void Insert(int index, std::string line);
    /// Removes the entry at index. Throws TobrinError outside 0..Count-1.
    void Delete(int index);
    /// Returns the entry at index. Throws TobrinError outside 0..Count-1.
    const std::string& Get(int index) const;
    /// Replaces the entry at index. Throws TobrinError outside 0..Count-1.
    void Put(int index, std::string line);
    void Clear() {
        lines_.clear();
        stamp_.Renew();
    }

    /// Returns the index of the first entry equal to text when letter case is ignored
    /// (code page 1250 letters, Polish and other accented capitals included), or -1.
    int IndexOf(std::string_view text) const;

    /// Replaces the content with the lines of a file (CR LF, CR or LF; no empty entry after
    /// a final break). Throws TobrinError naming the file and the directory.
    void LoadFromFile(const std::string& fileName);
    /// Writes every entry followed by CR LF, as Text gives them, with ReplaceFileContents: a
    /// failed save keeps the old file. Throws TobrinError on failure.
    void SaveToFile(const std::string& fileName) const;

    /// Replaces the content with the lines of text, split as LoadFromFile splits a file.
    void SetText(std::string_view text);
    /// Makes room for count entries.
    void Reserve(int count) { lines_.reserve(static_cast<std::size_t>(count)); }
    /// Returns every entry followed by CR LF; a line break inside an entry becomes a blank.
    std::string Text() const;

    const std::vector<std::string>& Lines() const { return lines_; }
    /// Changes with every change of the content; see ContentStamp.
    std::uint64_t Stamp() const { return stamp_.Value(); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    bool operator==(const StringList&) const = default;

private:
    void CheckIndex(int index, int limit) const;
    std::vector<std::string> lines_;
    ContentStamp stamp_;
};

/// Returns the whole content of a knowledge file, refused as LoadFromFile refuses it. Throws
/// TobrinError naming the file and the directory.
std::string ReadKnowledgeFile(const std::string& fileName);

/// Calls visit with each line of text, split at CR LF, CR or LF; no empty line after a final
/// break.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

/// Returns whether a and b are equal when letter case is ignored, as StringList::IndexOf compares.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

/// The class of a byte for hashing texts that are equal ignoring case alike: ASCII letters
/// lower-cased, every byte above 127 one class (the case table never maps such a byte below
/// 128). Candidates found by it are confirmed with EqualIgnoringCase.
inline unsigned char CoarseCaseClass(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte - 'A' + 'a');
    return byte >= 0x80 ? 0x80 : byte;
}

/// Returns text lower-cased as EqualIgnoringCase compares: two texts are equal ignoring case
/// exactly when their CaseFolded forms are equal.
std::string CaseFolded(std::string_view text);

/// Returns the current directory, for messages about files opened by bare name.
std::string CurrentDirectory();

}  // namespace tobrin
