/*
 * Answers key lookups from hash chains, position lists per three-byte prefix and a list of keys
 * with a blank. Each query calls Sync first, which rebuilds them all unless the stamp still
 * matches the list. Index files one position and must be called in ascending order, since the
 * chains and sorted lists rely on it.
 */
#include "text/network_index.h"

#include <algorithm>

#include "text/learning_room.h"

namespace tobrin {

namespace {

// Keys that are equal ignoring case have equal hashes here.
std::uint64_t CoarseHash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) h = (h ^ CoarseCaseClass(static_cast<unsigned char>(c))) * 1099511628211ull;
    return h ^ text.size();
}

// Needs at least three bytes; "abc" gives 0x616263. The unsigned casts keep bytes above 127 from
// spreading sign bits.
std::uint32_t PrefixCode(std::string_view text) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 | static_cast<unsigned char>(text[2]);
}

const std::vector<int> kNone;

}  // namespace

void NetworkIndex::Sync(const StringList& keys) {
    if (built_ && stamp_ == keys.Stamp()) return;
    newest_.Clear();
    older_.clear();
    prefixes_.clear();
    withBlank_.clear();
    newest_.Reserve(static_cast<std::size_t>(keys.Count()));  // its size in powers of two leaves room
    older_.reserve(WithLearningRoom(static_cast<std::size_t>(keys.Count())));
    for (int i = 0; i < keys.Count(); ++i) Index(keys, i);
    for (auto& [prefix, positions] : prefixes_) positions.shrink_to_fit();
    KeepLearningRoom(withBlank_);
    built_ = true;
    stamp_ = keys.Stamp();
}

void NetworkIndex::Index(const StringList& keys, int position) {
    const std::string& key = keys.Get(position);
    auto [newest, fresh] = newest_.Insert(CoarseHash(key), static_cast<std::uint32_t>(position));
    // Read before the slot is overwritten: equal hashes at 2, 5 and 9 leave 9 in the slot,
    // older_[9] = 5, older_[5] = 2 and older_[2] = -1.
    older_.push_back(fresh ? -1 : static_cast<int>(*newest));
    *newest = static_cast<std::uint32_t>(position);
    if (key.size() >= 3) prefixes_[PrefixCode(key)].push_back(position);
    if (key.find(' ') != std::string::npos) withBlank_.push_back(position);
}

void NetworkIndex::Add(StringList& keys, std::string key) {
    // Checked before the append, which may change the stamp; a stale index is left for the next
    // Sync to rebuild.
    const bool current = built_ && stamp_ == keys.Stamp();
    keys.Add(std::move(key));
    if (!current) return;
    Index(keys, keys.Count() - 1);
    stamp_ = keys.Stamp();
}

int NetworkIndex::Find(const StringList& keys, std::string_view phrase) {
    Sync(keys);
    const std::uint32_t* newest = newest_.Find(CoarseHash(phrase));
    if (newest == nullptr) return -1;
    // Keys rarely differ only in case, so a chain is short; the oldest equal one is first.
    int first = -1;
    for (int at = static_cast<int>(*newest); at != -1; at = older_[static_cast<std::size_t>(at)]) {
        // No early exit: positions fall along the chain, so the last match is the lowest, and
        // unequal keys sharing a hash are passed over.
        if (EqualIgnoringCase(keys.Get(at), phrase)) first = at;
    }
    return first;
}

// The reference points into the index, so a later rebuild can invalidate it.
const std::vector<int>& NetworkIndex::StartingWith(const StringList& keys, std::string_view prefix) {
    Sync(keys);
    if (prefix.size() != 3) return kNone;
    const auto found = prefixes_.find(PrefixCode(prefix));
    return found == prefixes_.end() ? kNone : found->second;
}

int NetworkIndex::FirstWithBlank(const StringList& keys, int from) {
    Sync(keys);
    const auto at = std::lower_bound(withBlank_.begin(), withBlank_.end(), from);
    return at == withBlank_.end() ? -1 : *at;
}

}  // namespace tobrin
