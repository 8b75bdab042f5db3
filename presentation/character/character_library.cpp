/*
 * Maps the engine's character file names to files in one directory and keeps what it has loaded.
 * Find reduces the name to a plain lower-case word, looks it up among earlier results and only
 * then reads the file.
 */
#include "character_library.h"

#include "presentation/character/character_file.h"
#include "text/tobrin_error.h"

namespace tobrin {

namespace {

constexpr const char* kExtension = ".chr";

bool PlainWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> OurCharacterFile(const std::string& engineFile) {
    std::string base =
        engineFile.substr(engineFile.find_last_of("/\\") == std::string::npos ? 0 : engineFile.find_last_of("/\\") + 1);
    // Cuts at the first dot: "C:\x\Tobrin.v2.acs" becomes "tobrin". A name such as ".." becomes
    // empty, which PlainWord refuses.
    base = base.substr(0, base.find('.'));
    for (char& c : base)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!PlainWord(base)) return std::nullopt;
    return base + kExtension;
}

std::optional<std::filesystem::path> FindCharactersDirectory(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& dir : candidates) {
        // The overload with an error code does not throw for a directory that cannot be read; it
        // simply does not match.
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / (std::string("tobrin") + kExtension), ec)) return dir;
    }
    return std::nullopt;
}

CharacterLibrary::CharacterLibrary(std::filesystem::path directory, std::ostream& progress)
    : directory_(std::move(directory)), progress_(progress) {}

std::shared_ptr<const CharacterModel> CharacterLibrary::Find(const std::string& engineFile) {
    const auto file = OurCharacterFile(engineFile);
    if (!file) {
        progress_ << "no character for " << engineFile << "\n";
        return nullptr;
    }
    auto it = loaded_.find(*file);
    if (it != loaded_.end()) return it->second;
    std::shared_ptr<const CharacterModel> model;
    try {
        model = std::make_shared<const CharacterModel>(LoadCharacterFile(directory_ / *file));
    } catch (const TobrinError& e) {
        progress_ << e.what() << "\n";
    }
    // A failure is stored as null too, so a faulty file is read and reported once, not on each
    // request.
    loaded_[*file] = model;
    return model;
}

}  // namespace tobrin
