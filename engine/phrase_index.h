#pragma once

// Case-insensitive lookup of genKeys for one turn. A line of a few words searches the list
// directly; a long line builds a hash index once, so that a turn stays linear in the length
// of the line and of the network, never their product.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "text/string_list.h"

namespace tobrin {

class PhraseIndex {
public:
    explicit PhraseIndex(const StringList& keys) : keys_(keys) {}

    /// Returns the first position of a key equal to phrase, ignoring case, or -1.
    int Find(std::string_view phrase);
    /// Tells the index that keys has grown by one entry at its end.
    void Appended();

private:
    static constexpr int kDirectLookups = 32;
    void Build();

    const StringList& keys_;
    int lookups_ = 0;
    bool built_ = false;
    std::unordered_multimap<std::string, int> positions_;
};

/// Whether a successor list already holds "n;" somewhere, as a substring search would find
/// it ("2;" is found in "12;"). Built once per list from its entries' digit suffixes.
class SuccessorSet {
public:
    explicit SuccessorSet(std::string_view list);
    bool Holds(const std::string& needle) const;  // needle: decimal digits and ";"
    void Add(const std::string& entry);           // entry: decimal digits and ";"

private:
    void AddSuffixes(std::string_view entry);
    std::unordered_set<std::string> suffixes_;
    std::string tail_;  // text after the list's last ";", joined to the next entry
};

}  // namespace tobrin
