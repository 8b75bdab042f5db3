/*
 * Finds the user's working folder and fills it with the shipped knowledge files. ChooseUserFolder
 * picks the target from the environment, FindShippedData picks the source, and FillUserFolder
 * copies from one to the other. File system failures come back as a text in the result or count as
 * "not found".
 */
#include "user_folder.h"

#include <system_error>

namespace tobrin::window {

std::filesystem::path ChooseUserFolder(const EnvironmentReader& environment) {
    // Used exactly as given: a relative path is accepted and no "tobrin" is appended, unlike in
    // the two cases below.
    if (const std::string home = environment("TOBRIN_HOME"); !home.empty()) return home;
    // An unset variable gives an empty path, which is not absolute, so the search moves on to
    // HOME.
    if (const std::filesystem::path data = environment("XDG_DATA_HOME"); data.is_absolute()) return data / "tobrin";
    if (const std::string home = environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "tobrin";
    }
    return {};
}

const std::vector<std::string>& ShippedFileNames() {
    static const std::vector<std::string> names = {"dict.ai", "generate.ai", "themes.ai", "imiona.ai"};
    return names;
}

std::filesystem::path FindShippedData(const std::filesystem::path& executable,
                                      const std::filesystem::path& sourceData) {
    // For /usr/bin/tobrin this gives /usr/share/tobrin.
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "tobrin";
    std::error_code ignored;
    if (executable.parent_path().filename() == "bin" && std::filesystem::exists(installed / "dict.ai", ignored)) {
        return installed;
    }
    return sourceData;
}

FillResult FillUserFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped) {
    FillResult result;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (error) {
        result.error = "nie można utworzyć folderu " + folder.string() + ": " + error.message();
        return result;
    }
    for (const std::string& name : ShippedFileNames()) {
        const std::filesystem::path target = folder / name;
        if (std::filesystem::exists(target, error)) continue;
        const std::filesystem::path source = shipped / name;
        if (!std::filesystem::exists(source, error)) continue;  // the window names what is missing
        if (!std::filesystem::copy_file(source, target, std::filesystem::copy_options::skip_existing, error)) {
            result.error = "nie można skopiować " + source.string() + " do " + folder.string() + ": " + error.message();
            // Files copied so far stay in place and in result.copied; a later fill skips them and
            // goes on with the rest.
            return result;
        }
        result.copied.push_back(name);
    }
    return result;
}

}  // namespace tobrin::window
