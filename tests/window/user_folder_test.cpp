/*
 * Checks how the user's folder is picked from environment variables, how it is filled from the
 * shipped files, and where those shipped files are looked for. ChooseUserFolder takes its lookup
 * as a function, so the cases leave the process environment alone. The filling tests share a
 * fixture that writes a shipped folder into a temporary directory; they run FillUserFolder on a
 * target and then examine the copied names, the error text and, in some tests, the files
 * themselves.
 */
#include "app/window/user_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "support/temp_dir.h"

namespace tobrin::window {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(UserFolderTest, ChoosesFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::filesystem::path folder;
    };
    // TOBRIN_HOME wins and is used as given, even when relative. The other two get a subfolder
    // added, and HOME serves when XDG_DATA_HOME is empty or relative. With nothing set the result
    // is an empty path.
    const Case cases[] = {
        {{{"TOBRIN_HOME", "/srv/bot"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/home/ala"}}, "/srv/bot"},
        {{{"TOBRIN_HOME", "relative/bot"}}, "relative/bot"},
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/ala"}}, "/x/data/tobrin"},
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ala"}}, "/home/ala/.local/share/tobrin"},  // must be absolute
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ala"}}, "/home/ala/.local/share/tobrin"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // An unset variable is reported as an empty string, so the chooser cannot tell unset from
        // empty.
        const auto folder = ChooseUserFolder([&](const std::string& name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        });
        EXPECT_EQ(folder, c.folder);
    }
}

class FillTest : public ::testing::Test {
protected:
    FillTest() {
        std::filesystem::create_directory(dir.Path() / "shipped");
        // Each file's text names its origin, so a copy can be told from a file that was already in
        // the target.
        for (const std::string& name : ShippedFileNames()) dir.Write("shipped/" + name, "shipped " + name);
    }
    test::TempDir dir;
};

TEST_F(FillTest, FirstStartCopiesEveryShippedFileIntoANewFolder) {
    // Neither "home" nor "tobrin" exists yet, so both levels have to be created.
    const FillResult result = FillUserFolder(dir.Path() / "home" / "tobrin", dir.Path() / "shipped");
    EXPECT_EQ(result.error, "");
    EXPECT_THAT(result.copied, ElementsAre("dict.ai", "generate.ai", "themes.ai", "imiona.ai"));
    EXPECT_EQ(dir.Read("home/tobrin/dict.ai"), "shipped dict.ai");
    EXPECT_EQ(dir.Read("home/tobrin/imiona.ai"), "shipped imiona.ai");
}

TEST_F(FillTest, LaterStartsKeepWhatTheBotLearned) {
    std::filesystem::create_directory(dir.Path() / "home");
    dir.Write("home/dict.ai", "learned");
    const FillResult result = FillUserFolder(dir.Path() / "home", dir.Path() / "shipped");
    EXPECT_EQ(result.error, "");
    EXPECT_THAT(result.copied, ElementsAre("generate.ai", "themes.ai", "imiona.ai"));
    EXPECT_EQ(dir.Read("home/dict.ai"), "learned");
    // All four files are present by now, so another run finds nothing to copy.
    EXPECT_THAT(FillUserFolder(dir.Path() / "home", dir.Path() / "shipped").copied, IsEmpty());
}

TEST_F(FillTest, AShippedFileMissingIsLeftForTheWindowToReport) {
    std::filesystem::remove(dir.Path() / "shipped" / "themes.ai");
    const FillResult result = FillUserFolder(dir.Path() / "home", dir.Path() / "shipped");
    EXPECT_EQ(result.error, "");
    EXPECT_THAT(result.copied, ElementsAre("dict.ai", "generate.ai", "imiona.ai"));
}

TEST_F(FillTest, AFolderThatCannotBeMadeIsAnError) {
    dir.Write("plain-file", "x");
    // A regular file stands where the parent folder should be, so creating the folder must fail.
    const FillResult result = FillUserFolder(dir.Path() / "plain-file" / "tobrin", dir.Path() / "shipped");
    EXPECT_THAT(result.error, HasSubstr("nie można utworzyć folderu"));
    EXPECT_THAT(result.copied, IsEmpty());
}

TEST_F(FillTest, InstalledProgramFindsShareTobrinAndTheBuildTreeTheSources) {
    std::filesystem::create_directories(dir.Path() / "prefix" / "bin");
    std::filesystem::create_directories(dir.Path() / "prefix" / "share" / "tobrin");
    dir.Write("prefix/share/tobrin/dict.ai", "x");
    std::filesystem::create_directories(dir.Path() / "build" / "app");
    const std::filesystem::path sources = dir.Path() / "src" / "data";
    EXPECT_EQ(FindShippedData(dir.Path() / "prefix" / "bin" / "tobrin", sources),
              dir.Path() / "prefix" / "share" / "tobrin");
    // There is no build/share/tobrin, so the source folder is returned, although it was never
    // created here.
    EXPECT_EQ(FindShippedData(dir.Path() / "build" / "app" / "tobrin", sources), sources);
    // An empty share/tobrin beside a bin/ is not an installation.
    std::filesystem::create_directories(dir.Path() / "other" / "bin");
    std::filesystem::create_directories(dir.Path() / "other" / "share" / "tobrin");
    // The folder exists this time but lacks the dict.ai that the first case had.
    EXPECT_EQ(FindShippedData(dir.Path() / "other" / "bin" / "tobrin", sources), sources);
}

}  // namespace
}  // namespace tobrin::window
