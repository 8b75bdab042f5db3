#pragma once

// A bitmap-only TrueType face holds one strike per pixel size, and the font database takes
// only the first as the face's size. Reordering the strike records gives a copy of the face
// whose first strike is another size, so each size can be registered on its own.

#include <optional>
#include <string>
#include <string_view>

namespace tobrin::window {

/// Returns the font data with the strike of ppem (pixels per em) moved to the front of its
/// bitmap location table, or nothing when the data holds no such strike.
std::optional<std::string> WithStrikeFirst(std::string_view font, int ppem);

}  // namespace tobrin::window
