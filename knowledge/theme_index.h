#pragma once

// The themes list split once, as the theme scan reads its lines, and the trigger words that
// occur in an input found without a search per trigger. Built when first asked; any change
// of the list is noticed by its stamp and answered by a rebuild.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "text/string_list.h"

namespace tobrin {

/// One themes line: name ":" trigger words, each followed by a blank, "=" questions, each
/// followed by ";".
struct ThemeLine {
    std::string name;                   // the text before the first ":"
    std::vector<std::string> triggers;  // up to the first empty word; the last needs its blank
    std::string questions;              // the text after the "=" that ends the triggers
};

/// Splits a themes line as the scan reads it.
ThemeLine SplitThemeLine(std::string_view line);

class ThemeIndex {
public:
    /// The lines of themes, split.
    const std::vector<ThemeLine>& Lines(const StringList& themes);
    /// The trigger words of themes that occur in w. Each distinct word of w is cut into
    /// pieces of the triggers' lengths and the pieces are looked up, so that a long line is
    /// read a few times, not once per trigger (a trigger holds no blank, so it occurs in w
    /// exactly when it occurs inside one of w's words). The views point into the index.
    std::unordered_set<std::string_view> TriggersIn(const StringList& themes, std::string_view w);

private:
    void Sync(const StringList& themes);

    std::uint64_t stamp_ = 0;
    bool built_ = false;
    std::vector<ThemeLine> lines_;
    std::unordered_set<std::string_view> triggers_;  // views into lines_
    std::vector<std::size_t> lengths_;               // of the triggers, ascending, distinct
};

}  // namespace tobrin
