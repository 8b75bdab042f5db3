#pragma once

// A compact table from 64-bit hashes to 32-bit numbers, for the lookup indexes: open
// addressing in one flat array of 8-byte slots, so that a million keys cost one allocation,
// not a million. Only 32 bits of a hash are kept (they also place the slot); two hashes
// that agree in them are taken for one, which the indexes tolerate: they confirm every
// candidate they find.

#include <cstdint>
#include <utility>
#include <vector>

namespace tobrin {

class HashSlots {
public:
    /// Returns the number filed under hash, or nullptr.
    const std::uint32_t* Find(std::uint64_t hash) const {
        if (count_ == 0) return nullptr;
        const std::uint32_t tag = Tag(hash);
        for (std::size_t at = tag & mask_;; at = (at + 1) & mask_) {
            if (slots_[at].tag == tag) return &slots_[at].value;
            if (slots_[at].tag == 0) return nullptr;
        }
    }
    /// Returns the slot of hash and whether it is new (then holding value). The table is
    /// kept at most four fifths full: lookups of absent hashes stop at the filters in front.
    std::pair<std::uint32_t*, bool> Insert(std::uint64_t hash, std::uint32_t value) {
        if ((count_ + 1) * 5 > slots_.size() * 4) Grow(slots_.size() < 16 ? 16 : slots_.size() * 2);
        const std::uint32_t tag = Tag(hash);
        std::size_t at = tag & mask_;
        for (; slots_[at].tag != 0; at = (at + 1) & mask_) {
            if (slots_[at].tag == tag) return {&slots_[at].value, false};
        }
        slots_[at] = {tag, value};
        ++count_;
        return {&slots_[at].value, true};
    }
    /// Makes room for count entries without growing on the way.
    void Reserve(std::size_t count) {
        std::size_t size = 16;
        while (size * 4 < count * 5) size *= 2;
        if (size > slots_.size()) Grow(size);
    }
    void Clear() {
        slots_.clear();
        count_ = 0;
        mask_ = 0;
    }
    std::size_t Count() const { return count_; }

    /// The 32 bits of hash that the table keeps.
    static std::uint32_t Tag(std::uint64_t hash) {
        const auto tag = static_cast<std::uint32_t>(hash >> 32 ^ hash);
        return tag == 0 ? 1 : tag;  // 0 marks a free slot
    }
    /// Calls visit with the tag of every entry.
    template <typename Visit>
    void ForEachTag(Visit visit) const {
        for (const Slot& slot : slots_) {
            if (slot.tag != 0) visit(slot.tag);
        }
    }

private:
    struct Slot {
        std::uint32_t tag;
        std::uint32_t value;
    };
    void Grow(std::size_t size) {
        std::vector<Slot> grown(size, Slot{0, 0});
        const std::size_t mask = size - 1;
        for (const Slot& slot : slots_) {
            if (slot.tag == 0) continue;
            std::size_t at = slot.tag & mask;
            while (grown[at].tag != 0) at = (at + 1) & mask;
            grown[at] = slot;
        }
        slots_.swap(grown);
        mask_ = mask;
    }
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
};

}  // namespace tobrin
