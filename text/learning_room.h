#pragma once

// Room for learning in the tables built at start: the room that growth left is given back,
// but a sixteenth is kept, so that the few entries a turn learns never copy a table of a
// million entries.

#include <cstddef>
#include <vector>

namespace tobrin {

/// The entries to make room for in a table built for count entries.
inline std::size_t WithLearningRoom(std::size_t count) {
    return count + count / 16 + 64;
}

/// Trims v to its size and the learning room.
template <typename T>
void KeepLearningRoom(std::vector<T>& v) {
    if (v.capacity() <= WithLearningRoom(v.size())) return;
    std::vector<T> kept;
    kept.reserve(WithLearningRoom(v.size()));
    kept.assign(v.begin(), v.end());
    v.swap(kept);
}

}  // namespace tobrin
