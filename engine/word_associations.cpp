#include "word_associations.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/phrase_index.h"
#include "text/cp_string.h"
#include "text/distinct_words.h"
#include "text/sentence_generator.h"

namespace tobrin {

namespace {

// The phrases of a line, as views into it: its first two words joined by one blank, then
// every further word ("..." for an empty one). Sets the lead phrase and the last word on
// the way.
std::vector<std::string_view> CutPhrases(std::string_view line, Turn& turn, std::string& lastWord) {
    std::vector<std::string_view> phrases;
    phrases.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ' ')) + 1);
    std::string_view rest = line;
    std::size_t firstWord = 0;  // the length of the first word
    for (int taken = 0;; ++taken) {
        const std::size_t blank = rest.find(' ');
        const bool last = blank == std::string_view::npos;
        const std::string_view word = last ? rest : rest.substr(0, blank);
        if (last) lastWord = std::string(rest);
        if (taken == 0) {
            firstWord = word.size();
        } else if (taken == 1) {
            const std::string_view lead = line.substr(0, firstWord + 1 + word.size());
            turn.leadPhrase = std::string(lead);
            phrases.push_back(lead);
        } else {
            phrases.push_back(word.empty() ? std::string_view("...") : word);
        }
        if (last) return phrases;
        rest.remove_prefix(blank + 1);
    }
}

void ChooseThoughtStart(ConversationState& s, bool moreThoughts, int lastWordPosition, const std::string& lastWord) {
    StringList& keys = s.tables->genKeys;
    const int old = s.thoughtStart;
    int from = old;
    if (lastWordPosition != -1) {
        const int g = PickGenStart(lastWord, s);
        if (g != 0) s.thoughtStart = g;
        from = s.thoughtStart;
    } else {
        s.thoughtStart = 0;
        from = old != 0 ? old + 1 : 0;
    }
    // With more thoughts on, an input that offers no start walks on to the next two-word
    // phrase after the previous start.
    if (moreThoughts && s.thoughtStart == 0 && !s.literalLookups) {
        const int next = s.tables->genKeyIndex.FirstWithBlank(keys, std::max(from, 0));
        if (next != -1) s.thoughtStart = next;
    } else if (moreThoughts && s.thoughtStart == 0) {
        for (int k = std::max(from, 0); k < keys.Count(); ++k) {
            if (Contains(keys.Get(k), " ")) {
                s.thoughtStart = k;
                break;
            }
        }
    }
}

}  // namespace

void LearnAssociations(Dialogue& d, Turn& turn) {
    LearnAssociations(d.state, d.CurrentSettings().moreThoughts, turn);
}

void LearnAssociations(ConversationState& s, bool moreThoughts, Turn& turn) {
    StringList& keys = s.tables->genKeys;
    StringList& answers = s.tables->genAnswers;
    std::optional<PhraseIndex> reference;  // searched line by line
    if (s.literalLookups) reference.emplace(keys);
    NetworkIndex& network = s.tables->genKeyIndex;
    auto find = [&](std::string_view phrase) {
        return reference ? reference->Find(phrase) : network.Find(keys, phrase);
    };

    std::string lastWord;
    const std::vector<std::string_view> phrases = CutPhrases(s.rawInput, turn, lastWord);
    // A phrase said again in the line is found where it was found, or added, the first time.
    DistinctWords distinct;
    std::vector<int> known;      // genKeys position of each distinct phrase
    std::vector<int> positions;  // genKeys position of each phrase
    positions.reserve(phrases.size());
    for (const std::string_view phrase : phrases) {
        const std::size_t number = distinct.Number(phrase);
        if (number == known.size()) {
            int at = find(phrase);
            if (at == -1) {
                network.Add(keys, std::string(phrase));
                answers.Add("");
                if (reference) reference->Appended();
                at = keys.Count() - 1;
            }
            known.push_back(at);
        }
        positions.push_back(known[number]);
    }
    s.reflectedRest = lastWord;

    ChooseThoughtStart(s, moreThoughts, find(lastWord), lastWord);

    if (Contains(s.reflectedRest, "?")) DeleteAt(s.reflectedRest, Length(s.reflectedRest), 1);

    // Successions between neighbouring phrases. A succession found anywhere in the list as
    // text is not added again, so "2;" counts as present in "12;". A long line gathers each
    // list's additions and writes the list once, so it never copies a growing list per pair.
    struct Additions {
        SuccessorSet present;
        std::string text;
    };
    std::unordered_map<int, Additions> additions;
    std::unordered_set<std::uint64_t> pairsMet;  // a pair met before is present now
    const bool manyPairs = phrases.size() > 32;
    if (manyPairs) pairsMet.reserve(phrases.size());
    for (std::size_t i = 0; i + 1 < phrases.size(); ++i) {
        const int x = positions[i];
        if (manyPairs &&
            !pairsMet.insert(static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint32_t>(positions[i + 1])).second)
            continue;
        const std::string entry = std::to_string(positions[i + 1] + 1) + ";";
        if (!manyPairs) {
            if (!Contains(answers.Get(x), entry)) answers.Put(x, answers.Get(x) + entry);
            continue;
        }
        auto found = additions.find(x);
        if (found == additions.end()) found = additions.emplace(x, Additions{SuccessorSet(answers.Get(x)), {}}).first;
        if (found->second.present.Holds(entry)) continue;
        found->second.present.Add(entry);
        found->second.text += entry;
    }
    for (const auto& [x, added] : additions) {
        if (!added.text.empty()) answers.Put(x, answers.Get(x) + added.text);
    }
}

}  // namespace tobrin
