#pragma once

// The folder Tobrin works in: the user's own copy of the knowledge files, so that what the
// bot learns persists between runs. Chosen from the environment, filled once from the
// shipped files, never overwritten afterwards.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tobrin::window {

/// Reads one environment variable; returns "" when it is unset.
using EnvironmentReader = std::function<std::string(const std::string& name)>;

/// Returns $TOBRIN_HOME when set, else $XDG_DATA_HOME/tobrin, else $HOME/.local/share/tobrin.
/// A relative XDG_DATA_HOME is ignored, as the XDG rules say. Returns an empty path when no
/// variable gives a place.
std::filesystem::path ChooseUserFolder(const EnvironmentReader& environment);

/// The knowledge files that a new folder receives.
const std::vector<std::string>& ShippedFileNames();

/// Returns where the shipped knowledge files lie: <prefix>/share/tobrin beside an installed
/// program (executable in <prefix>/bin), else sourceData (the build tree's program).
std::filesystem::path FindShippedData(const std::filesystem::path& executable, const std::filesystem::path& sourceData);

struct FillResult {
    std::vector<std::string> copied;  // file names copied in this fill
    std::string error;                // "" when the folder is ready; UTF-8
};

/// Creates folder when needed and copies every shipped file that it lacks; a file already
/// there is left as it is.
FillResult FillUserFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped);

}  // namespace tobrin::window
