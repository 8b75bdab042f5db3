/*
 * Pins down the string list: its index limits, its lookup that ignores case, its splitting of text
 * into lines, and its loading and saving. The file tests create a temporary directory first and
 * then pass bare file names, which resolve inside that directory, so the directory object has to
 * exist before the first load or save. A failed load must leave the entries alone, and a failed
 * save must leave what stood at the name.
 */
#include "text/string_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

// Count() itself is a valid place and means behind the last entry. After the first two inserts the
// list is first, a, b, last, so place 2 puts "mid" between a and b. The two refused inserts add
// nothing, hence the count of 5.
TEST(StringList, InsertAcceptsZeroToCountAndRejectsOutside) {
    StringList list{"a", "b"};
    list.Insert(0, "first");
    list.Insert(list.Count(), "last");
    list.Insert(2, "mid");
    EXPECT_EQ(list, (StringList{"first", "a", "mid", "b", "last"}));
    EXPECT_THROW(list.Insert(-1, "x"), TobrinError);
    EXPECT_THROW(list.Insert(list.Count() + 1, "x"), TobrinError);
    EXPECT_EQ(list.Count(), 5);
}

TEST(StringList, AccessOutOfRangeThrowsWithTheIndex) {
    StringList list{"a"};
    EXPECT_THROW(list.Get(1), TobrinError);
    EXPECT_THROW(list.Get(-1), TobrinError);
    EXPECT_THROW(list.Put(1, "x"), TobrinError);
    EXPECT_THROW(list.Delete(1), TobrinError);
    // The list has one entry, so a 7 in the message has to come from the index asked for and not
    // from the count.
    try {
        list.Get(7);
    } catch (const TobrinError& error) {
        EXPECT_NE(std::string(error.what()).find('7'), std::string::npos);
    }
    // The refused calls above left the one entry in place, so index 0 can still be written, read
    // and deleted.
    list.Put(0, "b");
    EXPECT_EQ(list.Get(0), "b");
    list.Delete(0);
    EXPECT_TRUE(list.Empty());
}

TEST(StringList, IndexOfIgnoresCaseOfPolishAndOtherAccentedLetters) {
    // Written with both cases of the accented letters, in code page 1250.
    StringList list{"ala", "ŻÓŁĆ", "Święto", "ČEŠTINA", "Ünter", "//Na koniec ogólne"};
    struct Case { const char* text; int expected; };
    // Only case is ignored. "zolc" lacks the accents, "ala " has a blank too many, and the empty
    // text equals no entry, so these three give -1.
    const Case cases[] = {
        {"ALA", 0}, {"żółć", 1}, {"ŚWIĘTO", 2}, {"čeština", 3}, {"üNTER", 4},
        {"//na koniec OGÓLNE", 5}, {"zolc", -1}, {"ala ", -1}, {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(list.IndexOf(c.text), c.expected) << c.text;
}

TEST(StringList, IndexOfReturnsFirstMatch) {
    StringList list{"x", "Kot", "kot"};
    EXPECT_EQ(list.IndexOf("KOT"), 1);
}

TEST(StringList, SplitsAllThreeLineBreaksWithoutTrailingEmptyEntry) {
    struct Case { const char* text; StringList expected; };
    // CR LF counts as one break, while LF CR counts as two. A break ends a line instead of
    // starting a new one: "a\nb\n" has two entries and "\n" has one empty entry, but the empty
    // text has none.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
        {"\n", {""}},
        {"", {}},
        {"a\r\n\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        StringList list;
        list.SetText(c.text);
        EXPECT_EQ(list, c.expected) << ::testing::PrintToString(c.text);
    }
}

TEST(StringList, SaveWritesCrLfAfterEveryEntryAndLoadReadsItBack) {
    test::TempDir dir;
    StringList list{"jeden", "", "trzy ą"};
    list.SaveToFile("plik.txt");
    EXPECT_EQ(dir.Read("plik.txt"), "jeden\r\n\r\ntrzy ą\r\n");
    StringList back;
    back.LoadFromFile("plik.txt");
    EXPECT_EQ(back, list);
    // Each CR and each LF inside an entry becomes one blank: two after "dwie", one after "linie".
    // Written as they are, they would come back as extra entries on the next load.
    StringList{"dwie\r\nlinie\n"}.SaveToFile("jedna.txt");
    EXPECT_EQ(dir.Read("jedna.txt"), "dwie  linie \r\n");  // a line break inside stays one line
    // An empty list writes no line break at all, since a lone break would load as one empty entry.
    StringList().SaveToFile("pusty.txt");
    EXPECT_EQ(dir.Read("pusty.txt"), "");
}

TEST(StringList, LoadOfMissingFileNamesTheFileAndDirectory) {
    test::TempDir dir;
    StringList list{"stays"};
    try {
        list.LoadFromFile("brak.ai");
        FAIL() << "no error";
    } catch (const TobrinError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("brak.ai"), std::string::npos) << message;
        EXPECT_NE(message.find(dir.Path().string()), std::string::npos) << message;
    }
    // The old entry is still there, so a caller whose load failed goes on with what it had.
    EXPECT_EQ(list, StringList{"stays"});
}

// Anything but a plain file is refused with its name and kind; a FIFO must not block.
TEST(StringList, LoadRefusesWhatIsNoPlainFile) {
    struct Case {
        const char* kind;
        // Puts something other than a plain file at the given path. The lambdas below capture
        // nothing, which lets them convert to this plain function pointer.
        void (*plant)(const std::filesystem::path& path);
    };
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The link shows
    // that the kind of its target counts, a device, and not the link itself.
    const Case cases[] = {
        {"katalog", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"kolejka FIFO", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0600); }},
        {"urządzenie", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }},
    };
    for (const auto& c : cases) {
        // A new directory for each case keeps the name dict.ai free for the next thing planted.
        test::TempDir dir;
        c.plant(dir.Path() / "dict.ai");
        StringList list{"stays"};
        try {
            list.LoadFromFile("dict.ai");
            ADD_FAILURE() << c.kind << " read";
        } catch (const TobrinError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("\"dict.ai\" (w katalogu " + dir.Path().string()));
            EXPECT_THAT(error.what(), ::testing::EndsWith(std::string("to nie jest zwykły plik, tylko ") + c.kind));
        }
        EXPECT_EQ(list, StringList{"stays"});
    }
}

// Both files hold the same line. They differ only in the three leading bytes, the UTF-8 byte order
// mark, so the mark alone causes the refusal.
TEST(StringList, LoadRefusesAFileInAForeignEncoding) {
    test::TempDir dir;
    dir.Write("themes.ai", "\xEF\xBB\xBFsport:pilka =grasz?;\r\n");
    EXPECT_THROW(StringList().LoadFromFile("themes.ai"), TobrinError);
    dir.Write("themes.ai", "sport:pilka =grasz?;\r\n");
    StringList list;
    list.LoadFromFile("themes.ai");
    EXPECT_EQ(list, StringList{"sport:pilka =grasz?;"});
}

TEST(StringList, FailedSaveKeepsTheOldFile) {
    test::TempDir dir;
    dir.Write("dict.ai", "old\r\n");
    // A link into a missing folder: the temporary file cannot be made beside its target.
    std::filesystem::create_symlink("missing/dict.ai", dir.Path() / "dict.ai.link");
    // The save goes through the link to its target, whose folder does not exist. It has to fail
    // there and not replace the link with a plain file.
    EXPECT_THROW(StringList{"new"}.SaveToFile("dict.ai.link"), TobrinError);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "dict.ai.link"));
    // A directory at the name an earlier save used for its temporary file stops nothing.
    std::filesystem::create_directory(dir.Path() / "dict.ai.tmp");
    StringList{"new"}.SaveToFile("dict.ai");
    EXPECT_EQ(dir.Read("dict.ai"), "new\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "dict.ai.tmp"));
}

TEST(StringList, FailedRenameLeavesNoTemporaryFileBehind) {
    test::TempDir dir;
    // A directory cannot be replaced by a file: the write succeeds, the rename fails.
    std::filesystem::create_directory(dir.Path() / "dict.ai");
    // The file inside shows afterwards that the directory kept its contents through the failed
    // save.
    dir.Write("dict.ai/keep", "x");
    try {
        StringList{"new"}.SaveToFile("dict.ai");
        FAIL() << "no error";
    } catch (const TobrinError& error) {
        EXPECT_NE(std::string(error.what()).find("dict.ai"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(dir.Exists("dict.ai/keep"));
    EXPECT_FALSE(dir.Exists("dict.ai.tmp"));
    // Looks at everything left in the folder, because a temporary file may have another name than
    // dict.ai.tmp.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename(), "dict.ai");
}

}  // namespace
}  // namespace tobrin
