#pragma once

// The characters installed with the program, found by the character file names the engine
// uses ("tobrin.acs" is our "tobrin.chr" in the characters directory).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "presentation/character/character_model.h"

namespace tobrin {

/// Returns the name of our file for a character file the engine names: its base name,
/// lower-cased, with our extension; nullopt when the base name is not a plain word
/// (only letters, digits, "-" and "_"), so no name reaches outside the directory.
std::optional<std::string> OurCharacterFile(const std::string& engineFile);

/// Returns the first of candidates that holds our default character, or nullopt.
std::optional<std::filesystem::path> FindCharactersDirectory(const std::vector<std::filesystem::path>& candidates);

class CharacterLibrary {
public:
    /// Faults of character files are written to progress, one line each.
    CharacterLibrary(std::filesystem::path directory, std::ostream& progress);

    /// Returns the character for the engine's file name, loaded once; null when there is
    /// none or its file is faulty.
    std::shared_ptr<const CharacterModel> Find(const std::string& engineFile);

private:
    std::filesystem::path directory_;
    std::ostream& progress_;
    std::map<std::string, std::shared_ptr<const CharacterModel>> loaded_;
};

}  // namespace tobrin
