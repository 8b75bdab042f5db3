/*
 * Picks one piece by counting separators, without splitting the text.
 */
#include "alternatives.h"

#include <algorithm>

namespace tobrin {

std::string PickAlternative(const std::string& text, RandomSource& random) {
    const auto count = static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1;
    if (count == 1) return text;
    int chosen = random.Random(count);
    std::size_t start = 0;
    for (; chosen > 0; --chosen) start = text.find('|', start) + 1;
    // For the last piece find returns npos, and substr clamps the length to the end.
    return text.substr(start, text.find('|', start) - start);
}

}  // namespace tobrin
