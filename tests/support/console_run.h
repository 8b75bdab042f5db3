#pragma once

// One run of tobrin-console, as the console's tests make it: on the folder work/ of a test's
// directory, with a file of that directory as its standard input.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/test_knowledge.h"

namespace tobrin::test {

inline const std::string kConsole = std::string(TOBRIN_BINARY_DIR) + "/app/tobrin-console";

struct ConsoleRun {
    int status;       // the exit status, -1 when a signal ended the run
    std::string out;  // UTF-8, as written
    std::string err;
};

/// Runs the console in dir on dir/work (seed 7, no pauses) with dir/in.txt as standard input.
inline ConsoleRun RunConsole(const TempDir& dir, const std::string& options) {
    const std::string command =
        "'" + kConsole + "' -C work --seed 7 --no-pauses " + options + " < in.txt > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.Read("out.txt"), dir.Read("err.txt")};
}

}  // namespace tobrin::test
