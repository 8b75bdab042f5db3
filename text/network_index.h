#pragma once

// Lookups of the word network's keys without a scan: the first key equal to a phrase when
// letter case is ignored (as StringList::IndexOf finds it), the keys that begin with three
// given characters, and the next two-word key from a position on. Built over the key list
// when first asked and kept current by Add; any other change of the list is noticed by its
// stamp and answered by a rebuild.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/hash_slots.h"
#include "text/string_list.h"

namespace tobrin {

class NetworkIndex {
public:
    /// Appends key to keys and keeps the index current.
    void Add(StringList& keys, std::string key);

    /// keys.IndexOf(phrase): the first position of a key equal to phrase ignoring case, or -1.
    int Find(const StringList& keys, std::string_view phrase);
    /// The positions, ascending, of the keys that begin with prefix (three characters).
    const std::vector<int>& StartingWith(const StringList& keys, std::string_view prefix);
    /// The first position from from on whose key holds a blank, or -1.
    int FirstWithBlank(const StringList& keys, int from);

    /// Rebuilds the index when keys has changed behind its back.
    void Sync(const StringList& keys);

private:
    void Index(const StringList& keys, int position);

    std::uint64_t stamp_ = 0;
    bool built_ = false;
    // Keys equal ignoring case share a coarse hash; a chain links them, newest first.
    HashSlots newest_;        // coarse hash -> the last position with it
    std::vector<int> older_;  // per position: the previous position of the same chain, or -1
    std::unordered_map<std::uint32_t, std::vector<int>> prefixes_;
    std::vector<int> withBlank_;
};

}  // namespace tobrin
