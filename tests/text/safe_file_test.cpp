/*
 * Tests saving a file by way of a temporary beside the target, on the real file system. An empty
 * string from ReplaceFileContents means success and any other text a failure, so the tests look at
 * that result and then at the content, mode and names left in the folder. A temporary is named
 * with a dot, the target's name, ".tmp." and ten letters or digits, and some tests supply the
 * suffixes themselves to force clashes. The last tests cover that pattern and the clearing of
 * temporaries left by saves that were cut off.
 */
#include "text/safe_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tobrin {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// Gives the suffixes in order, then the last one for ever.
TemporarySuffixSource Suffixes(std::vector<std::string> suffixes) {
    // mutable lets the lambda advance its own counter, and min() holds it at the last suffix. The
    // list must not be empty, or size() - 1 would wrap round.
    return [suffixes, next = std::size_t{0}]() mutable {
        const std::string& suffix = suffixes[std::min(next, suffixes.size() - 1)];
        ++next;
        return suffix;
    };
}

// The names in a folder, to see that a save leaves nothing behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// stat follows links, so a link reports the mode of what it points to. The mask drops the file
// type and keeps the permission bits.
mode_t Mode(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(ReplaceFileContents, WritesNewContentAndLeavesOnlyTheTarget) {
    // The new folder serves as the current directory, which is how the bare name dict.ai leads
    // into it.
    test::TempDir dir;
    EXPECT_EQ(ReplaceFileContents("dict.ai", "nowy\r\n"), "");
    EXPECT_EQ(dir.Read("dict.ai"), "nowy\r\n");
    EXPECT_EQ(ReplaceFileContents("dict.ai", ""), "");
    EXPECT_EQ(dir.Read("dict.ai"), "");
    EXPECT_THAT(Names(dir.Path()), UnorderedElementsAre("dict.ai"));
}

// Whatever stands at a temporary name is passed by and left as it was.
TEST(ReplaceFileContents, PlantedNamesAreNeitherFollowedNorTouched) {
    test::TempDir dir;
    fs::create_directory(dir.Path() / "outside");
    dir.Write("outside/victim", "keep");
    dir.Write("dict.ai", "old\r\n");
    // A directory, a link and a plain file block the first three suffixes, so the save gets
    // through only with the fourth.
    fs::create_directory(dir.Path() / ".dict.ai.tmp.aaaaaaaaaa");
    fs::create_symlink(dir.Path() / "outside" / "victim", dir.Path() / ".dict.ai.tmp.bbbbbbbbbb");
    dir.Write(".dict.ai.tmp.cccccccccc", "someone else's");
    // The fixed name an earlier save used.
    fs::create_symlink(dir.Path() / "outside" / "victim", dir.Path() / "dict.ai.tmp");

    EXPECT_EQ(
        ReplaceFileContents("dict.ai", "new\r\n", Suffixes({"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd"})),
        "");
    EXPECT_EQ(dir.Read("dict.ai"), "new\r\n");
    EXPECT_FALSE(fs::is_symlink(dir.Path() / "dict.ai"));
    EXPECT_EQ(dir.Read("outside/victim"), "keep");
    EXPECT_TRUE(fs::is_directory(dir.Path() / ".dict.ai.tmp.aaaaaaaaaa"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / ".dict.ai.tmp.bbbbbbbbbb"));
    EXPECT_EQ(dir.Read(".dict.ai.tmp.cccccccccc"), "someone else's");
    EXPECT_FALSE(dir.Exists(".dict.ai.tmp.dddddddddd"));
}

TEST(ReplaceFileContents, EveryNameTakenFailsAndKeepsTheOldFile) {
    test::TempDir dir;
    dir.Write("dict.ai", "old\r\n");
    fs::create_directory(dir.Path() / ".dict.ai.tmp.aaaaaaaaaa");
    // The source repeats its single suffix, so each try meets the same directory; the save has to
    // give up in the end and report it.
    EXPECT_THAT(ReplaceFileContents("dict.ai", "new\r\n", Suffixes({"aaaaaaaaaa"})), Not(IsEmpty()));
    EXPECT_EQ(dir.Read("dict.ai"), "old\r\n");
    EXPECT_THAT(Names(dir.Path()), UnorderedElementsAre("dict.ai", ".dict.ai.tmp.aaaaaaaaaa"));
}

TEST(ReplaceFileContents, KeepsThePermissionsOfTheOldFile) {
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        test::TempDir dir;
        dir.Write("rozmowa.log", "old");
        fs::permissions(dir.Path() / "rozmowa.log", static_cast<fs::perms>(mode));
        EXPECT_EQ(ReplaceFileContents("rozmowa.log", "new"), "");
        EXPECT_EQ(Mode(dir.Path() / "rozmowa.log"), mode) << std::oct << mode;
        EXPECT_EQ(dir.Read("rozmowa.log"), "new");
    }
}

TEST(ReplaceFileContents, NewFileGetsWhatTheUmaskAllows) {
    test::TempDir dir;
    // The mask belongs to the whole process, so it is put back before anything is checked. Taking
    // the bits of 027 away from 0666 leaves 0640.
    const mode_t previous = umask(027);
    const std::string failure = ReplaceFileContents("rozmowa.log", "new");
    umask(previous);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Mode(dir.Path() / "rozmowa.log"), 0640u);
}

// The content has to reach the file at the end of the links while dict.ai in work stays a link.
// Renaming over the given name would put a plain file where the link was.
TEST(ReplaceFileContents, LinkedTargetIsWrittenThroughItsLinks) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    };
    const Case cases[] = {
        {"relative", {{"dict.ai", "../store/dict.ai"}}},
        {"absolute", {{"dict.ai", "@/store/dict.ai"}}},
        {"chain", {{"dict.ai", "middle.ai"}, {"middle.ai", "../store/dict.ai"}}},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        fs::create_directories(dir.Path() / "work");
        fs::create_directories(dir.Path() / "store");
        dir.Write("store/dict.ai", "old\r\n");
        fs::permissions(dir.Path() / "store" / "dict.ai", fs::perms::owner_read | fs::perms::owner_write);
        for (const auto& [name, to] : c.links) {
            // "@/" stands for the temporary folder, whose path is known only at run time. Both
            // characters are cut off, because joining a path that starts with a slash would
            // discard the folder in front of it.
            const std::string target = to[0] == '@' ? (dir.Path() / to.substr(2)).string() : to;
            fs::create_symlink(target, dir.Path() / "work" / name);
        }
        // Declared after dir, so it is destroyed first.
        test::InDirectory work(dir.Path() / "work");
        EXPECT_EQ(ReplaceFileContents("dict.ai", "new\r\n"), "") << c.what;
        EXPECT_TRUE(fs::is_symlink(dir.Path() / "work" / "dict.ai")) << c.what;
        EXPECT_EQ(dir.Read("store/dict.ai"), "new\r\n") << c.what;
        EXPECT_EQ(Mode(dir.Path() / "store" / "dict.ai"), 0600u) << c.what;
        // The temporary is made beside the real file, so this is the folder to search for
        // leftovers.
        EXPECT_THAT(Names(dir.Path() / "store"), UnorderedElementsAre("dict.ai")) << c.what;
    }
}

TEST(ReplaceFileContents, TargetsThatCannotBeReplacedFailAndLeaveNothing) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& dir);
    };
    const Case cases[] = {
        {"directory", [](const fs::path& d) { fs::create_directory(d / "dict.ai"); }},
        {"link into a missing folder", [](const fs::path& d) { fs::create_symlink("missing/dict.ai", d / "dict.ai"); }},
        // What a link points to is replaced only when it is a plain file.
        {"link to a FIFO",
         [](const fs::path& d) {
             // Opening a FIFO for writing normally waits for a reader, and there is none here.
             mkfifo((d / "fifo").c_str(), 0600);
             fs::create_symlink("fifo", d / "dict.ai");
         }},
        {"loop of links",
         [](const fs::path& d) {
             fs::create_symlink("other.ai", d / "dict.ai");
             fs::create_symlink("dict.ai", d / "other.ai");
         }},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        c.plant(dir.Path());
        // Taken after planting, so a failed save must leave exactly the planted names.
        const auto before = Names(dir.Path());
        EXPECT_THAT(ReplaceFileContents("dict.ai", "new\r\n"), Not(IsEmpty())) << c.what;
        EXPECT_EQ(Names(dir.Path()), before) << c.what;
        // The name alone would not show whether a plain file had taken the FIFO's place.
        if (dir.Exists("fifo")) {
            EXPECT_TRUE(fs::is_fifo(dir.Path() / "fifo"));
        }
    }
}

TEST(TemporaryNames, OnlyOurOwnPatternCounts) {
    struct Case {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {".dict.ai.tmp.aZ09bY18cX", true},
        {".dict.ai.tmp.aZ09bY18c", false},
        {".dict.ai.tmp.aZ09bY18cX1", false},
        {".dict.ai.tmp.aZ09bY18c-", false},
        {"dict.ai.tmp", false},
        {".generate.ai.tmp.aaaaaaaaaa", false},
        {"dict.ai", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryNameOf(c.name, "dict.ai"), c.ours) << c.name;
    // The generator and the pattern must agree, or leftovers would not be recognised for removal.
    EXPECT_TRUE(IsTemporaryNameOf(".dict.ai.tmp." + RandomTemporarySuffix(), "dict.ai"));
    EXPECT_NE(RandomTemporarySuffix(), RandomTemporarySuffix());
}

TEST(TemporaryNames, LeftoversOfKilledSavesAreRemovedAndNothingElse) {
    test::TempDir dir;
    fs::create_directories(dir.Path() / "work");
    fs::create_directories(dir.Path() / "store");
    const fs::path work = dir.Path() / "work";
    dir.Write("work/.dict.ai.tmp.aaaaaaaaaa", "half");
    dir.Write("work/.rozmowa.log.tmp.bbbbbbbbbb", "half");
    dir.Write("work/.themes.ai.tmp.cccccccccc", "not saved by us");
    dir.Write("work/.dict.ai.tmp.short", "not ours");
    dir.Write("work/dict.ai.tmp", "not ours");
    // A fitting name is not enough: this directory and the link below stay, since they are not
    // plain files.
    fs::create_directory(work / ".dict.ai.tmp.dddddddddd");
    dir.Write("store/victim", "keep");
    fs::create_symlink(dir.Path() / "store" / "victim", work / ".dict.ai.tmp.eeeeeeeeee");
    // generate.ai is a link: what its saves leave beside its target goes too.
    dir.Write("store/gen.ai", "x");
    fs::create_symlink("../store/gen.ai", work / "generate.ai");
    dir.Write("store/.gen.ai.tmp.ffffffffff", "half");
    dir.Write("store/.dict.ai.tmp.gggggggggg", "not beside a target of ours");

    // dict.ai and rozmowa.log do not exist in work, yet their temporaries go, so the names alone
    // are enough. The third one removed lies beside gen.ai and is found through the generate.ai
    // link.
    const auto removed = RemoveLeftoverTemporaries(work.string(), {"dict.ai", "generate.ai", "rozmowa.log"});
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_THAT(Names(work), UnorderedElementsAre(".themes.ai.tmp.cccccccccc", ".dict.ai.tmp.short", "dict.ai.tmp",
                                                  ".dict.ai.tmp.dddddddddd", ".dict.ai.tmp.eeeeeeeeee", "generate.ai"));
    EXPECT_THAT(Names(dir.Path() / "store"), UnorderedElementsAre("victim", "gen.ai", ".dict.ai.tmp.gggggggggg"));
    EXPECT_EQ(dir.Read("store/victim"), "keep");
}

}  // namespace
}  // namespace tobrin
