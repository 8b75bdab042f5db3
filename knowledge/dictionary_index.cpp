#include "knowledge/dictionary_index.h"

#include <algorithm>
#include <array>

#include "text/dictionary_line.h"
#include "text/distinct_words.h"

namespace tobrin {

namespace {

// Texts longer than this are not filed by length; their lines are tested every turn.
constexpr int kLongestProbe = 64;
// The shortest key that the typing-error-tolerant rule compares.
constexpr int kShortestAlike = 5;
// Words alike are probed in batches of about this many signatures.
constexpr std::size_t kProbeBatch = 4096;

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

constexpr std::uint64_t kBase = 0x100000001b3ull;

const std::array<std::uint64_t, kLongestProbe + 1>& Powers() {
    static const auto powers = [] {
        std::array<std::uint64_t, kLongestProbe + 1> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * kBase;
        return p;
    }();
    return powers;
}

// The polynomial hash of a text, as the prefix hashes of an input give it for a substring.
std::uint64_t TextHash(std::string_view text) {
    std::uint64_t h = 0;
    for (char c : text) h = h * kBase + static_cast<unsigned char>(c) + 1;
    return Mix(h);
}

// A random value per byte: a multiset of bytes hashes to the sum of its values, so one
// character less is a subtraction.
const std::array<std::uint64_t, 256>& ByteValues() {
    static const auto values = [] {
        std::array<std::uint64_t, 256> v{};
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = Mix(i + 0x9e3779b97f4a7c15ull);
        return v;
    }();
    return values;
}

std::uint64_t ByteValue(char c) {
    return ByteValues()[static_cast<unsigned char>(c)];
}

// A word alike with a key of n characters agrees with it in the first character and in the
// character that matched the key's last one, and its head has the key's characters but one
// (see WordsAlike): the signature of a length, two ends and a sum of character values.
std::uint64_t AlikeShape(std::size_t n, char first, char last) {
    return Mix(n * 65537 + static_cast<unsigned char>(first) * 256 + static_cast<unsigned char>(last));
}
std::uint64_t AlikeSignature(std::uint64_t shape, std::uint64_t sum) {
    return Mix(sum ^ shape);
}

enum class Shape { Phrase, Deferred, InputStart, Anywhere, WordEnding, Plain };

// The same order of markers as KeyMatchRule.
Shape ShapeOf(std::string_view key) {
    const auto blank = key.find(' ');
    if (key.back() != ' ' && blank != std::string_view::npos && blank >= 1) return Shape::Phrase;
    if (key.front() == '$') return Shape::Deferred;
    if (key.find("jak") != std::string_view::npos) return Shape::InputStart;
    if (key.front() == 'X') return Shape::Anywhere;
    if (key.front() == '^') return Shape::WordEnding;
    return Shape::Plain;
}

bool HasBlank(std::string_view text) {
    return text.find(' ') != std::string_view::npos;
}

}  // namespace

void DictionaryIndex::Postings::File(std::uint64_t hash, std::uint32_t id) {
    Mark(HashSlots::Tag(hash));
    const auto at = static_cast<std::uint32_t>(links_.size());
    auto [head, fresh] = heads_.Insert(hash, at);
    links_.push_back({id, fresh ? UINT32_MAX : *head});
    *head = at;
    if (fresh && heads_.Count() * 8 > filter_.size() * 64) {
        filter_.assign(filter_.size() * 4, 0);
        heads_.ForEachTag([this](std::uint32_t tag) { Mark(tag); });
    }
}

template <typename Visit>
void DictionaryIndex::Postings::ForEach(std::uint64_t hash, Visit visit) const {
    if (!MayHold(hash)) return;
    const std::uint32_t* head = heads_.Find(hash);
    if (head == nullptr) return;
    for (std::uint32_t at = *head; at != UINT32_MAX; at = links_[at].next) visit(links_[at].id);
}

template <typename Visit>
void DictionaryIndex::Postings::ForEachOf(const std::vector<std::uint64_t>& hashes, std::vector<std::uint8_t>& held,
                                          Visit visit) const {
    // The filter's bits are read first, all of them, so that their cache misses overlap
    // where one probe after another would wait for each in turn.
    held.resize(hashes.size());
    for (std::size_t i = 0; i < hashes.size(); ++i) held[i] = MayHold(hashes[i]);
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (!held[i]) continue;
        const std::uint32_t* head = heads_.Find(hashes[i]);
        if (head == nullptr) continue;
        for (std::uint32_t at = *head; at != UINT32_MAX; at = links_[at].next) visit(links_[at].id);
    }
}

void DictionaryIndex::Postings::Clear() {
    heads_.Clear();
    links_.clear();
    filter_.assign(kFilterWords, 0);
}

void DictionaryIndex::ByLength::File(std::string_view text, std::uint32_t id) {
    postings.File(TextHash(text), id);
    const int n = static_cast<int>(text.size());
    const auto at = std::lower_bound(lengths.begin(), lengths.end(), n);
    if (at == lengths.end() || *at != n) lengths.insert(at, n);
}

void DictionaryIndex::ByLength::Clear() {
    postings.Clear();
    lengths.clear();
}

void DictionaryIndex::Sync(const StringList& dict) {
    if (!Current(dict)) Build(dict);
}

void DictionaryIndex::Build(const StringList& dict) {
    keys_.Clear();
    for (ByLength* byLength :
         {&wholeWords_, &inputStarts_, &anywhere_, &wordStarts_, &wordEnds_, &wholeWordsAcross_, &wordStartsAcross_})
        byLength->Clear();
    alike_.Clear();
    longestAlike_ = 0;
    alikeAlphabet_.clear();
    inAlikeKeys_.fill(false);
    alikeShapes_.fill(0);
    always_.clear();
    idAt_.clear();
    positionOf_.clear();
    keys_.Reserve(static_cast<std::size_t>(dict.Count()));
    idAt_.reserve(WithLearningRoom(static_cast<std::size_t>(dict.Count())));
    positionOf_.reserve(WithLearningRoom(static_cast<std::size_t>(dict.Count())));
    for (int h = 0; h < dict.Count(); ++h) {
        idAt_.push_back(NewLine(h));
        IndexLine(dict.Get(h), idAt_.back());
    }
    for (Postings* postings :
         {&keys_, &wholeWords_.postings, &inputStarts_.postings, &anywhere_.postings, &wordStarts_.postings,
          &wordEnds_.postings, &wholeWordsAcross_.postings, &wordStartsAcross_.postings, &alike_})
        postings->Trim();
    built_ = true;
    stamp_ = dict.Stamp();
}

std::uint32_t DictionaryIndex::NewLine(int position) {
    positionOf_.push_back(position);
    return static_cast<std::uint32_t>(positionOf_.size() - 1);
}

void DictionaryIndex::IndexLine(std::string_view line, std::uint32_t id) {
    const std::string_view key = LineKeyView(line);
    if (key.empty()) return;
    keys_.File(TextHash(key), id);

    // Files the line under text in byLength, or tests it every turn when text is too long.
    auto file = [&](ByLength& byLength, std::string_view text) {
        if (static_cast<int>(text.size()) > kLongestProbe) {
            always_.push_back(id);
        } else {
            byLength.File(text, id);
        }
    };
    auto fileAlike = [&](std::string_view k) {
        std::uint64_t sum = 0;
        for (char c : k) {
            sum += ByteValue(c);
            const auto byte = static_cast<unsigned char>(c);
            if (!inAlikeKeys_[byte]) {
                inAlikeKeys_[byte] = true;
                alikeAlphabet_.push_back(c);
            }
        }
        const std::uint64_t shape = AlikeShape(k.size(), k.front(), k.back());
        alikeShapes_[(shape >> 6) & (alikeShapes_.size() - 1)] |= std::uint64_t{1} << (shape & 63);
        alike_.File(AlikeSignature(shape, sum), id);
        longestAlike_ = std::max(longestAlike_, static_cast<int>(k.size()));
    };

    switch (ShapeOf(key)) {
        case Shape::Phrase: {
            // Every word but the last must end an input word; the last one must stand inside
            // one (followed by a blank when it is short). The longest of them is the rarest.
            std::string_view rest = key;
            std::string_view best;
            ByLength* bestIn = &wordEnds_;
            for (auto blank = rest.find(' '); blank != std::string_view::npos && blank >= 1; blank = rest.find(' ')) {
                if (blank > best.size()) best = rest.substr(0, blank);
                rest.remove_prefix(blank + 1);
            }
            if (HasBlank(rest)) {
                always_.push_back(id);
                return;
            }
            if (rest.size() > best.size()) {
                best = rest;
                if (rest.size() > 2) bestIn = &anywhere_;
            }
            file(*bestIn, best);
            return;
        }
        case Shape::Deferred:
        case Shape::Anywhere: {
            const std::string_view text = key.substr(1);
            if (text.empty()) return;  // never matches
            if (HasBlank(text)) {
                always_.push_back(id);
            } else {
                file(anywhere_, text);
            }
            return;
        }
        case Shape::InputStart:
            file(inputStarts_, key);
            return;
        case Shape::WordEnding: {
            const std::string_view ending = key.substr(1);
            if (ending.empty() || HasBlank(ending)) {
                always_.push_back(id);
                return;
            }
            file(wordEnds_, ending);
            // The fallback on the last word: its start, or a word alike.
            if (ending.size() >= 4) file(wordStarts_, ending);  // holds no blank
            if (ending.size() >= kShortestAlike) fileAlike(ending);
            return;
        }
        case Shape::Plain:
            if (key.size() <= 3) {
                file(HasBlank(key) ? wholeWordsAcross_ : wholeWords_, key);
                return;
            }
            // Four characters, or longer in the curse section: a word start; longer ones
            // elsewhere: a word alike. Sections move with insertions, so longer keys are
            // filed both ways.
            file(HasBlank(key) ? wordStartsAcross_ : wordStarts_, key);
            if (key.size() >= kShortestAlike) fileAlike(key);
            return;
    }
}

void DictionaryIndex::Candidates(const StringList& dict, std::string_view input, const std::vector<std::string>& words,
                                 std::vector<int>& positions) {
    Sync(dict);
    positions.clear();
    if (seen_.size() < positionOf_.size()) seen_.resize(positionOf_.size(), 0);
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    auto take = [&](std::uint32_t id) {
        if (positionOf_[id] == -1 || seen_[id] == query_) return;
        seen_[id] = query_;
        positions.push_back(positionOf_[id]);
    };
    for (std::uint32_t id : always_) take(id);

    // Looks up in byLength the texts input[from, from + length) of the lengths filed, up to
    // limit, that fit says may stand there; their hashes grow one character at a time.
    const std::size_t n = input.size();
    auto lookUpFrom = [&](const ByLength& byLength, std::size_t from, std::size_t limit, auto fits) {
        std::uint64_t h = 0;
        std::size_t hashed = 0;
        for (int length : byLength.lengths) {
            const auto end = static_cast<std::size_t>(length);
            if (end > limit) break;
            for (; hashed < end; ++hashed) h = h * kBase + static_cast<unsigned char>(input[from + hashed]) + 1;
            if (fits(end)) byLength.postings.ForEach(Mix(h), take);
        }
    };
    auto always = [](std::size_t) { return true; };

    lookUpFrom(inputStarts_, 0, n, always);
    if (!wholeWordsAcross_.lengths.empty() || !wordStartsAcross_.lengths.empty()) {
        for (std::size_t s = 0; s < n; ++s) {
            if (s > 0 && input[s - 1] != ' ') continue;  // word starts only
            lookUpFrom(wordStartsAcross_, s, n - s, always);
            lookUpFrom(wholeWordsAcross_, s, n - s,
                       [&](std::size_t length) { return s + length == n || input[s + length] == ' '; });
        }
    }
    // Input words, split at every blank. A word met before in this line finds nothing new
    // inside it: the texts filed here hold no blank.
    const auto& powers = Powers();
    DistinctWords seenWords;
    for (std::size_t a = 0; a < n;) {
        if (input[a] == ' ') {
            ++a;
            continue;
        }
        std::size_t b = input.find(' ', a);
        if (b == std::string_view::npos) b = n;
        const std::size_t size = b - a;
        if (!seenWords.Insert(input.substr(a, size))) {
            a = b;
            continue;
        }
        lookUpFrom(wordStarts_, a, size, always);
        lookUpFrom(wholeWords_, a, size, [size](std::size_t length) { return length == size; });
        for (std::size_t s = a; s < b; ++s) lookUpFrom(anywhere_, s, b - s, always);
        // Endings: the hash grows at the front.
        std::uint64_t h = 0;
        std::size_t hashed = 0;
        for (int length : wordEnds_.lengths) {
            const auto end = static_cast<std::size_t>(length);
            if (end > size) break;
            for (; hashed < end; ++hashed)
                h += (static_cast<unsigned char>(input[b - 1 - hashed]) + 1ull) * powers[hashed];
            wordEnds_.postings.ForEach(Mix(h), take);
        }
        a = b;
    }
    // Words alike, for each length k a key may have: the head before the character matched
    // with the key's last one is the key without one character (that character stands at
    // k), or the key itself or, in a word longer than eight, the key with one character
    // changed (it stands at k + 1). Keys are filed under the sum of their characters, so
    // the missing or changed character is tried from those that keys hold.
    seenWords.Clear();
    const std::vector<char>& alphabet = alikeAlphabet_;
    alikeProbes_.clear();
    for (const std::string& word : words) {
        if (word.empty() || !seenWords.Insert(word)) continue;
        const std::size_t longest = std::min(word.size(), static_cast<std::size_t>(longestAlike_));
        std::uint64_t sum = 0;  // of word's first k - 1 characters
        for (std::size_t k = 0; k + 1 < kShortestAlike && k < word.size(); ++k) sum += ByteValue(word[k]);
        for (std::size_t k = kShortestAlike; k <= longest; ++k) {
            // No key of this length and these ends: nothing to try.
            const std::uint64_t shortShape = AlikeShape(k, word[0], word[k - 1]);
            if (HasAlikeShape(shortShape)) {
                for (char y : alphabet) alikeProbes_.push_back(AlikeSignature(shortShape, sum + ByteValue(y)));
            }
            const std::uint64_t head = sum + ByteValue(word[k - 1]);
            const std::uint64_t shape = k < word.size() ? AlikeShape(k, word[0], word[k]) : 0;
            if (k < word.size() && HasAlikeShape(shape)) {
                alikeProbes_.push_back(AlikeSignature(shape, head));
                if (word.size() > 8) {
                    for (std::size_t j = 0; j < k; ++j) {
                        if (word.find(word[j]) != j) continue;
                        const std::uint64_t without = head - ByteValue(word[j]);
                        for (char y : alphabet) {
                            if (y != word[j]) alikeProbes_.push_back(AlikeSignature(shape, without + ByteValue(y)));
                        }
                    }
                }
            }
            sum = head;
        }
        if (alikeProbes_.size() >= kProbeBatch) {
            alike_.ForEachOf(alikeProbes_, held_, take);
            alikeProbes_.clear();
        }
    }
    alike_.ForEachOf(alikeProbes_, held_, take);
    std::sort(positions.begin(), positions.end());
}

int DictionaryIndex::FirstLineWithKey(const StringList& dict, std::string_view key) {
    Sync(dict);
    if (key.empty()) return -1;
    int first = -1;
    keys_.ForEach(TextHash(key), [&](std::uint32_t id) {
        const int at = positionOf_[id];
        if (at != -1 && (first == -1 || at < first) && LineKeyView(dict.Get(at)) == key) first = at;
    });
    return first;
}

void DictionaryIndex::Insert(StringList& dict, int at, std::string line) {
    const bool current = Current(dict);
    dict.Insert(at, std::move(line));
    if (!current) return;
    const std::uint32_t id = NewLine(at);
    idAt_.insert(idAt_.begin() + at, id);
    for (std::size_t p = static_cast<std::size_t>(at) + 1; p < idAt_.size(); ++p)
        positionOf_[idAt_[p]] = static_cast<int>(p);
    IndexLine(dict.Get(at), id);
    stamp_ = dict.Stamp();
}

void DictionaryIndex::Put(StringList& dict, int at, std::string line) {
    const bool current = Current(dict);
    const std::string oldKey = current ? std::string(LineKeyView(dict.Get(at))) : std::string();
    dict.Put(at, std::move(line));
    if (!current) return;
    if (LineKeyView(dict.Get(at)) != oldKey) {
        // Filed anew under a fresh number; the old number's postings are passed over.
        positionOf_[idAt_[static_cast<std::size_t>(at)]] = -1;
        idAt_[static_cast<std::size_t>(at)] = NewLine(at);
        IndexLine(dict.Get(at), idAt_[static_cast<std::size_t>(at)]);
    }
    stamp_ = dict.Stamp();
}

}  // namespace tobrin
