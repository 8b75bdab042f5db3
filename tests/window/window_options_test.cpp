/*
 * Checks which command-line arguments the window program takes as its own and what its help and
 * version texts contain.
 */
#include "app/window/window_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tobrin::window {
namespace {

using ::testing::HasSubstr;

TEST(WindowOptionsTest, ReadsOwnOptionsAndLeavesQtOptionsAlone) {
    struct Case {
        std::vector<std::string> arguments;
        bool help, version, error;
    };
    // Options meant for Qt, with their values, pass without an error and do not hide a later
    // --version, whereas --learn is rejected.
    const Case cases[] = {
        {{}, false, false, false},
        {{"--help"}, true, false, false},
        {{"-h"}, true, false, false},
        {{"--version"}, false, true, false},
        {{"-platform", "offscreen"}, false, false, false},
        {{"-style", "Fusion", "--version"}, false, true, false},
        {{"--learn"}, false, false, true},
    };
    for (const Case& c : cases) {
        const WindowOptions options = ParseWindowOptions(c.arguments);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
        // Only the presence of an error text is compared, so its wording can change freely.
        EXPECT_EQ(!options.error.empty(), c.error);
    }
}

TEST(WindowOptionsTest, HelpNamesTheFolderAndVersionTheNumber) {
    EXPECT_THAT(WindowHelpText(), HasSubstr("$TOBRIN_HOME"));
    EXPECT_THAT(WindowHelpText(), HasSubstr("~/.local/share/tobrin"));
    EXPECT_EQ(WindowVersionText(), "Tobrin 4.5\n");
}

}  // namespace
}  // namespace tobrin::window
