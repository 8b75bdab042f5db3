#pragma once

// An index of the dictionary's keys, so that a turn tests only the lines whose key can match
// its input and a key is found without a scan. Each key is filed under the text that its
// match rule needs to find in the input (a whole short word, a word start, a word ending, a
// text anywhere, the start of the input, a typing-error signature); a turn looks up the
// pieces of its input and gets every line that can match, in file order, to be tested as
// the scan always tested them. Lines are known by a number that stays with them when
// insertions move them. Built when first asked; learning keeps it current through
// Insert and Put; any other change of the list is noticed by its stamp
// and answered by a rebuild.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/hash_slots.h"
#include "text/learning_room.h"
#include "text/string_list.h"

namespace tobrin {

class DictionaryIndex {
public:
    /// Rebuilds the index when dict has changed behind its back.
    void Sync(const StringList& dict);

    /// Fills positions, ascending, with the lines of dict whose key may match input (in
    /// comparison form; words as screening split it): every line whose key matches is among
    /// them, whatever section it lies in.
    void Candidates(const StringList& dict, std::string_view input, const std::vector<std::string>& words,
                    std::vector<int>& positions);

    /// The first position of a line whose key (compared exactly) is key, or -1.
    int FirstLineWithKey(const StringList& dict, std::string_view key);

    /// dict.Insert(at, line), keeping the index current.
    void Insert(StringList& dict, int at, std::string line);
    /// dict.Put(at, line), keeping the index current.
    void Put(StringList& dict, int at, std::string line);

private:
    // Line numbers filed under 64-bit hashes of texts; a chain per hash.
    class Postings {
    public:
        void File(std::uint64_t hash, std::uint32_t id);
        template <typename Visit>
        void ForEach(std::uint64_t hash, Visit visit) const;
        /// ForEach for each of hashes; held is room for the filter's answers.
        template <typename Visit>
        void ForEachOf(const std::vector<std::uint64_t>& hashes, std::vector<std::uint8_t>& held, Visit visit) const;
        void Clear();
        void Reserve(std::size_t count) { heads_.Reserve(count); }  // its size in powers of two leaves room
        void Trim() { KeepLearningRoom(links_); }
        // A bit per tag in a field of about eight bits per entry: most lookups of texts
        // that no key has end here, in memory a cache holds.
        bool MayHold(std::uint64_t hash) const {
            const std::size_t bit = FilterBit(HashSlots::Tag(hash));
            return (filter_[bit >> 6] >> (bit & 63)) & 1;
        }

    private:
        std::size_t FilterBit(std::uint32_t tag) const {
            return (static_cast<std::uint64_t>(tag) * 0x9e3779b97f4a7c15ull >> 20) & (filter_.size() * 64 - 1);
        }
        void Mark(std::uint32_t tag) {
            const std::size_t bit = FilterBit(tag);
            filter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
        }
        HashSlots heads_;
        // A chain's line numbers, each with the next link of its chain: one cache line
        // holds both.
        struct Link {
            std::uint32_t id;
            std::uint32_t next;
        };
        std::vector<Link> links_;
        static constexpr std::size_t kFilterWords = 1 << 6;  // to begin with; grows with the entries
        std::vector<std::uint64_t> filter_ = std::vector<std::uint64_t>(kFilterWords);
    };
    // Postings of texts looked up by length: the lengths filed so far.
    struct ByLength {
        Postings postings;
        std::vector<int> lengths;  // ascending, distinct
        void File(std::string_view text, std::uint32_t id);
        void Clear();
    };

    bool Current(const StringList& dict) const { return built_ && stamp_ == dict.Stamp(); }
    void Build(const StringList& dict);
    std::uint32_t NewLine(int position);
    void IndexLine(std::string_view line, std::uint32_t id);

    std::uint64_t stamp_ = 0;
    bool built_ = false;
    std::vector<std::uint32_t> idAt_;  // position -> line number
    std::vector<int> positionOf_;      // line number -> position, -1 once replaced

    Postings keys_;         // whole keys, for FirstLineWithKey
    ByLength wholeWords_;   // keys of up to three characters
    ByLength inputStarts_;  // "jak" keys: the input begins with them
    ByLength anywhere_;     // "$" and "X" keys, and a phrase's last word, inside an input word
    ByLength wordStarts_;   // keys of four characters or more, and "^" endings of four or more
    ByLength wordEnds_;     // "^" endings, and a phrase's other words, at the end of an input word
    // Whole words and word starts that hold a blank reach past the word they start in, so
    // they are looked up at every word start; the others once per distinct word.
    ByLength wholeWordsAcross_;
    ByLength wordStartsAcross_;
    Postings alike_;  // keys of five characters or more, by length, ends and sum of characters
    int longestAlike_ = 0;
    std::vector<char> alikeAlphabet_;  // the characters those keys hold
    std::array<bool, 256> inAlikeKeys_{};
    std::array<std::uint64_t, 1024> alikeShapes_{};  // lengths and ends of those keys, as a filter
    bool HasAlikeShape(std::uint64_t shape) const {
        return (alikeShapes_[(shape >> 6) & (alikeShapes_.size() - 1)] >> (shape & 63)) & 1;
    }
    std::vector<std::uint32_t> always_;  // keys whose shape no lookup covers

    // Per query: which line numbers were taken already.
    std::vector<std::uint32_t> seen_;
    std::uint32_t query_ = 0;
    std::vector<std::uint64_t> alikeProbes_;
    std::vector<std::uint8_t> held_;
};

}  // namespace tobrin
