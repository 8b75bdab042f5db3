#include "phrase_index.h"

namespace tobrin {

namespace {

// Keys that are equal ignoring case share this form.
std::string CoarseForm(std::string_view text) {
    std::string form(text);
    for (char& c : form) c = static_cast<char>(CoarseCaseClass(static_cast<unsigned char>(c)));
    return form;
}

}  // namespace

int PhraseIndex::Find(std::string_view phrase) {
    if (!built_ && ++lookups_ > kDirectLookups) Build();
    if (!built_) return keys_.IndexOf(phrase);
    int first = -1;
    auto [from, to] = positions_.equal_range(CoarseForm(phrase));
    for (auto it = from; it != to; ++it) {
        if ((first == -1 || it->second < first) && EqualIgnoringCase(keys_.Get(it->second), phrase)) first = it->second;
    }
    return first;
}

void PhraseIndex::Appended() {
    if (built_) positions_.emplace(CoarseForm(keys_.Get(keys_.Count() - 1)), keys_.Count() - 1);
}

void PhraseIndex::Build() {
    positions_.reserve(static_cast<std::size_t>(keys_.Count()) * 2);
    for (int i = 0; i < keys_.Count(); ++i) positions_.emplace(CoarseForm(keys_.Get(i)), i);
    built_ = true;
}

SuccessorSet::SuccessorSet(std::string_view list) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != ';') continue;
        AddSuffixes(list.substr(start, i + 1 - start));
        start = i + 1;
    }
    tail_ = list.substr(start);
}

bool SuccessorSet::Holds(const std::string& needle) const {
    return suffixes_.count(needle) != 0;
}

void SuccessorSet::Add(const std::string& entry) {
    AddSuffixes(tail_ + entry);
    tail_.clear();
}

void SuccessorSet::AddSuffixes(std::string_view entry) {
    // entry ends with ";"; a needle "n;" occurs in the list exactly when it is a suffix of
    // one such entry, since the needle holds a single ";" at its end. A needle has at most
    // ten digits, so longer suffixes are never asked for.
    constexpr std::size_t kLongestNeedle = 11;
    const std::size_t from = entry.size() > kLongestNeedle ? entry.size() - kLongestNeedle : 0;
    for (std::size_t i = from; i + 1 < entry.size(); ++i) suffixes_.emplace(entry.substr(i));
}

}  // namespace tobrin
