#pragma once

// The distinct words of a line, for the scans that look into each word once: open addressing
// in one flat array, so that a long line of repeated words costs a hash and a compare per
// word, not a node per word. Words are views: the line must outlive the set.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tobrin {

class DistinctWords {
public:
    /// True when word was not inserted before.
    bool Insert(std::string_view word) {
        const std::size_t before = count_;
        return Number(word) == before;
    }
    /// The number of word among the distinct words, counted from 0 in the order they came;
    /// a new word is inserted and gets the next number.
    std::size_t Number(std::string_view word) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const std::size_t hash = std::hash<std::string_view>{}(word) | 1;  // 0 marks a free slot
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.hash == 0) {
                slot = {hash, word, count_};
                return count_++;
            }
            if (slot.hash == hash && slot.word == word) return slot.number;
        }
    }
    void Clear() {
        slots_.clear();
        count_ = 0;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::string_view word;
        std::size_t number = 0;
    };
    void Grow() {
        std::vector<Slot> old(slots_.size() < 16 ? 16 : slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.hash == 0) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].hash != 0) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace tobrin
