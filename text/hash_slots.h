#pragma once

// A compact table from 64-bit hashes to 32-bit numbers, for the lookup indexes: open
// addressing in two flat arrays, so that a million keys cost two allocations, not a million.

#include <cstdint>
#include <utility>
#include <vector>

namespace tobrin {

class HashSlots {
public:
    /// Returns the number filed under hash, or nullptr.
    const std::uint32_t* Find(std::uint64_t hash) const {
        if (count_ == 0) return nullptr;
        const std::uint64_t key = Key(hash);
        for (std::size_t at = key & mask_;; at = (at + 1) & mask_) {
            if (slots_[at].key == key) return &slots_[at].value;
            if (slots_[at].key == 0) return nullptr;
        }
    }
    /// Returns the slot of hash and whether it is new (then holding value).
    std::pair<std::uint32_t*, bool> Insert(std::uint64_t hash, std::uint32_t value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow(slots_.size() < 16 ? 16 : slots_.size() * 2);
        const std::uint64_t key = Key(hash);
        std::size_t at = key & mask_;
        for (; slots_[at].key != 0; at = (at + 1) & mask_) {
            if (slots_[at].key == key) return {&slots_[at].value, false};
        }
        slots_[at] = {key, value};
        ++count_;
        return {&slots_[at].value, true};
    }
    /// Makes room for count entries without growing on the way.
    void Reserve(std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2) size *= 2;
        if (size > slots_.size()) Grow(size);
    }
    void Clear() {
        slots_.clear();
        count_ = 0;
        mask_ = 0;
    }
    std::size_t Count() const { return count_; }

private:
    static std::uint64_t Key(std::uint64_t hash) { return hash == 0 ? 1 : hash; }  // 0 marks a free slot
    struct Slot {
        std::uint64_t key;
        std::uint32_t value;
    };
    void Grow(std::size_t size) {
        std::vector<Slot> slots(size, Slot{0, 0});
        const std::size_t mask = size - 1;
        for (const Slot& slot : slots_) {
            if (slot.key == 0) continue;
            std::size_t at = slot.key & mask;
            while (slots[at].key != 0) at = (at + 1) & mask;
            slots[at] = slot;
        }
        slots_.swap(slots);
        mask_ = mask;
    }
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
};

}  // namespace tobrin
