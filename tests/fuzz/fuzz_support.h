#pragma once

// What the fuzz targets share: the knowledge of a folder loaded once, and a working folder
// of their own (the names file is read at every name answer; saves write there).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "knowledge/knowledge_files.h"

namespace tobrin::fuzz {

/// Makes a fresh folder under the temporary directory, copies the knowledge files of source
/// into it (when source is given) and works there from now on.
inline void WorkInFreshFolder(const char* source) {
    // Memory-backed when the machine has it: the saves sync every file they write.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tobrin-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    if (source) {
        for (const char* name : {kDictFile, kGenerateFile, kThemesFile, kNamesFile})
            std::filesystem::copy_file(std::filesystem::path(source) / name, std::filesystem::path(pattern) / name);
    }
    std::filesystem::current_path(pattern);
    // Fork mode starts many processes: each takes its folder away when it ends.
    static std::vector<std::string> folders;
    if (folders.empty())
        std::atexit([] {
            std::error_code ignored;
            for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
        });
    folders.push_back(pattern);
}

/// Stops the run with a message: a finding for the fuzzer.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

}  // namespace tobrin::fuzz
