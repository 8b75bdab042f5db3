#pragma once

// The lists of the knowledge files (answers, successors, theme questions) are entries each
// ended by ";"; the readers that take them one by one stop at the first empty entry.

#include <string_view>

namespace tobrin {

/// Calls visit with each entry of list that ";" ends, in order, up to the first empty one or
/// a last entry without ";"; stops early when visit returns false.
template <typename Visit>
void ForEachListEntry(std::string_view list, Visit visit) {
    for (std::size_t start = 0, end = list.find(';'); end != std::string_view::npos && end > start;
         start = end + 1, end = list.find(';', start)) {
        if (!visit(list.substr(start, end - start))) return;
    }
}

}  // namespace tobrin
