/*
 * Splits theme lines into name, trigger words and questions, and finds which triggers occur inside
 * the words of an input. Both lookups go through Sync first, which rebuilds the split lines, the
 * trigger set and the lengths together once the list's stamp differs. What they return points into
 * the index, so it must be used before the next rebuild.
 */
#include "knowledge/theme_index.h"

#include <algorithm>

#include "text/cp_string.h"
#include "text/distinct_words.h"

namespace tobrin {

ThemeLine SplitThemeLine(std::string_view line) {
    ThemeLine split;
    const int colon = FindPos(":", line);
    const int equals = FindPos("=", SubString(line, colon, Length(line)));
    // equals counts from the colon as 1: in "pets:cat dog =Q;" colon is 5 and equals 10, so the
    // triggers are 8 characters from 6 and the questions follow position 14.
    const std::string triggerText = SubString(line, colon + 1, equals - 2);
    std::string_view triggers = triggerText;
    for (std::size_t p = triggers.find(' '); p != std::string_view::npos && p > 0; p = triggers.find(' ')) {
        split.triggers.emplace_back(triggers.substr(0, p));
        triggers.remove_prefix(p + 1);
    }
    split.name = LeftPart(line, colon - 1);
    split.questions = TextAfter(line, colon + equals - 1);
    return split;
}

void ThemeIndex::Sync(const StringList& themes) {
    if (built_ && stamp_ == themes.Stamp()) return;
    lines_.clear();
    triggers_.clear();
    lengths_.clear();
    lines_.reserve(static_cast<std::size_t>(themes.Count()));
    for (const std::string& line : themes) lines_.push_back(SplitThemeLine(line));
    // The set holds views, so it is filled from the strings stored in lines_, not from
    // temporaries.
    for (const ThemeLine& line : lines_) {
        for (const std::string& trigger : line.triggers) {
            triggers_.insert(trigger);
            lengths_.push_back(trigger.size());
        }
    }
    std::sort(lengths_.begin(), lengths_.end());
    lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
    built_ = true;
    stamp_ = themes.Stamp();
}

const std::vector<ThemeLine>& ThemeIndex::Lines(const StringList& themes) {
    Sync(themes);
    return lines_;
}

std::unordered_set<std::string_view> ThemeIndex::TriggersIn(const StringList& themes, std::string_view w) {
    Sync(themes);
    std::unordered_set<std::string_view> found;
    if (triggers_.empty()) return found;
    DistinctWords seen;
    for (std::size_t a = 0; a < w.size();) {
        std::size_t b = w.find(' ', a);
        if (b == std::string_view::npos) b = w.size();
        if (b > a && seen.Insert(w.substr(a, b - a))) {
            for (std::size_t p = a; p < b; ++p) {
                for (std::size_t length : lengths_) {
                    // Lengths ascend, so no later one fits either: with lengths 3 and 4, "autobus"
                    // at offset 4 tries "bus" and stops.
                    if (p + length > b) break;
                    const auto trigger = triggers_.find(w.substr(p, length));
                    // Inserts the index's own view, not the piece of w, so the result does not
                    // depend on w's lifetime.
                    if (trigger != triggers_.end()) found.insert(*trigger);
                }
            }
        }
        a = b + 1;
    }
    return found;
}

}  // namespace tobrin
