#include "word_associations.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/phrase_index.h"
#include "text/cp_string.h"
#include "text/sentence_generator.h"

namespace tobrin {

namespace {

// The phrases of a line: its first two words joined by one blank, then every further word
// ("..." for an empty one). Sets the lead phrase and the last word on the way.
std::vector<std::string> CutPhrases(const std::string& line, Turn& turn, std::string& lastWord) {
    std::vector<std::string> phrases;
    phrases.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ' ')) + 1);
    std::string_view rest = line;  // a view, so that a long line is not copied per word
    std::string current;
    int taken = 0;
    for (int p = -1; p != 0; ++taken) {
        p = FindPos(" ", rest);
        const std::string_view word = p == 0 ? rest : rest.substr(0, static_cast<std::size_t>(p - 1));
        if (taken == 1) {
            current = current + " " + std::string(word);
            turn.leadPhrase = current;
        } else {
            current = p == 0 ? std::string() : std::string(word);
        }
        if (p == 0) {
            lastWord = std::string(rest);
            if (taken != 1) current = lastWord;
        }
        if (taken != 0) phrases.push_back(current.empty() ? std::string("...") : current);
        if (p != 0) rest.remove_prefix(static_cast<std::size_t>(p));
    }
    return phrases;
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

void LearnAssociations(Dialogue& d, Turn& turn) { LearnAssociations(d.state, d.CurrentSettings().moreThoughts, turn); }

void LearnAssociations(ConversationState& s, bool moreThoughts, Turn& turn) {
    StringList& keys = s.tables->genKeys;
    StringList& answers = s.tables->genAnswers;
    PhraseIndex index(keys);  // the reference, searched line by line
    NetworkIndex& network = s.tables->genKeyIndex;
    auto find = [&](std::string_view phrase) {
        return s.literalLookups ? index.Find(phrase) : network.Find(keys, phrase);
    };

    std::string lastWord;
    const std::vector<std::string> phrases = CutPhrases(s.rawInput, turn, lastWord);
    std::vector<int> positions;  // genKeys position of each phrase
    positions.reserve(phrases.size());
    for (const std::string& phrase : phrases) {
        int at = find(phrase);
        if (at == -1) {
            network.Add(keys, phrase);
            answers.Add("");
            index.Appended();
            at = keys.Count() - 1;
        }
        positions.push_back(at);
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
    const bool manyPairs = phrases.size() > 32;
    for (std::size_t i = 0; i + 1 < phrases.size(); ++i) {
        const int x = positions[i];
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
