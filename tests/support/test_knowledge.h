#pragma once

// The engine tests' own knowledge files (tests/data/engine), which tests copy into the folder
// they work in.

#include <filesystem>

namespace tobrin::test {

/// Copies dict.ai, generate.ai, themes.ai and imiona.ai of tests/data/engine into folder.
inline void CopyTestKnowledge(const std::filesystem::path& folder) {
    for (const char* name : {"dict.ai", "generate.ai", "themes.ai", "imiona.ai"}) {
        std::filesystem::copy_file(std::filesystem::path(TOBRIN_TEST_DATA) / "engine" / name, folder / name);
    }
}

}  // namespace tobrin::test
