#pragma once

// Replacing a file whole without trusting anything at the names around it: the new content
// goes to a temporary file created new and exclusive beside the target (never through a
// link, under a name nobody can guess), is flushed to disk, takes the old file's
// permissions and is renamed over the target; then the folder is synced. A target that is a
// link is written through it: the file it points to is replaced, the link stays a link.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tobrin {

/// Gives the random part of a temporary name; tests replace it to plant collisions.
using TemporarySuffixSource = std::function<std::string()>;

/// Returns an unpredictable suffix of letters and digits.
std::string RandomTemporarySuffix();

/// Replaces the content of the file at path with bytes. Returns "" on success, otherwise
/// what failed and why (the target keeps its old content then, and no temporary file stays).
std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                const TemporarySuffixSource& suffixes = RandomTemporarySuffix);

/// Returns whether fileName (without a folder) is a temporary name of a save of base.
bool IsTemporaryNameOf(std::string_view fileName, std::string_view base);

/// Removes from directory the plain files left by saves of bases that were killed before
/// their rename, and the same beside the files that bases link to. Returns their paths.
std::vector<std::string> RemoveLeftoverTemporaries(const std::string& directory, const std::vector<std::string>& bases);

}  // namespace tobrin
