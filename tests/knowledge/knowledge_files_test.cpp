/*
 * Checks how the knowledge files are cut into KnowledgeTables, written back at close and refused
 * when faulty. The first tests feed lines or text straight to the split functions; the later ones
 * go through files with WriteFilesAtClose and the Load functions. Those take no directory, so a
 * test first creates a TempDir, or an InDirectory for the shipped data, and keeps it alive
 * throughout. Network successors are entry numbers counted from 1, so an entry lost or added in
 * saving or loading would make later numbers point at the wrong key.
 */
#include "knowledge/knowledge_files.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>

#include "knowledge/knowledge_check.h"
#include "support/temp_dir.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

TEST(LineParts, SplitAtFirstEquals) {
    struct Case {
        const char* line;
        const char* key;
        const char* answers;
    };
    // "//Baza glowna" has no "=" and gives an empty key and empty answers, not the whole line as
    // its key; "klucz=" keeps its key though its answers are empty.
    const Case cases[] = {
        {"a=b=c;", "a", "b=c;"},
        {"=x;", "", "x;"},
        {"//Baza glowna", "", ""},
        {"klucz=", "klucz", ""},
        {"jak masz na imie?=Tobrin;", "jak masz na imie?", "Tobrin;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineKey(c.line), c.key) << c.line;
        EXPECT_EQ(LineAnswers(c.line), c.answers) << c.line;
    }
}

TEST(DictionaryTables, QuestionListHoldsKeysWithQuestionMarkOnly) {
    KnowledgeTables tables;
    // Only the key decides: "co=a?;" has its question mark in the answer and "=x?;" has no key, so
    // both stay out, while "a?b" gets in with the mark in the middle.
    tables.dictList = {"//Baza glowna", "=x?;", "jak masz na imie?=Tobrin;", "co=a?;", "kto?=", "a?b=c"};
    BuildQuestionList(tables);
    EXPECT_EQ(tables.questionList, (StringList{"jak masz na imie?", "kto?", "a?b"}));
}

TEST(DictionaryTables, MarkersFoundIgnoringCaseButNotWithTrailingBlank) {
    const StringList dict{"p=a;",
                          "//baza GLOWNA",
                          "x=y;",
                          "//PRZEKLENSTWA",
                          "k=k;",
                          "//Pytania komputera",
                          "q?=a;",
                          "//Dodatkowo wyuczone",
                          "//NA KONIEC OGÓLNE"};
    const SectionIndexes s = FindSectionMarkers(dict);
    EXPECT_EQ(s.mainSection, 1);
    EXPECT_EQ(s.curses, 3);
    EXPECT_EQ(s.botQuestions, 5);
    // learned is the index after its marker: "//Dodatkowo wyuczone" is at 7, so it is 8. The other
    // fields hold the index of the marker itself, which is why generalEnd is also 8 here.
    EXPECT_EQ(s.learned, 8);
    EXPECT_EQ(s.generalEnd, 8);
    // Both markers that bound the curses, at 3 and 5, count as inside.
    EXPECT_TRUE(s.InCurses(3) && s.InCurses(4) && s.InCurses(5));
    EXPECT_FALSE(s.InCurses(2) || s.InCurses(6));

    const SectionIndexes trailing = FindSectionMarkers(StringList{"//Baza glowna ", "//Dodatkowo wyuczone "});
    EXPECT_EQ(trailing.mainSection, -1);
    // A marker that is not found gives -1, and learned adds one to that, so 0 means "missing" for
    // this field; a marker that is found gives at least 1.
    EXPECT_EQ(trailing.learned, 0);
    EXPECT_EQ(trailing.generalEnd, -1);
    EXPECT_EQ(trailing.curses, -1);
    EXPECT_EQ(trailing.botQuestions, -1);
}

TEST(NetworkTables, SplitsGenerateLines) {
    KnowledgeTables tables;
    SplitGenerateLines(StringList{"ala ma=2;", "kot=", "x", "=5;", "pies ma=1;"}, tables);
    // "x" has no "=" and "=5;" no key, so neither becomes an entry. "pies ma" is thus at index 2,
    // although it stands on the fifth line.
    EXPECT_EQ(tables.genKeys, (StringList{"ala ma", "kot", "pies ma"}));
    EXPECT_EQ(tables.genAnswers, (StringList{"2;", "", "1;"}));
    EXPECT_EQ(tables.multiWordGenIndex, (std::vector<int>{0, 2}));  // "=5;" shifts nothing
}

// One number syntax for the successors, in the loader, the sentence walk and the checker:
// decimal digits as learning writes them, from 1 to the number of entries.
TEST(NetworkTables, SuccessorsThatTheWalkWouldReadMustBeNumbersOfEntries) {
    struct Case {
        const char* list;
        bool refused;
    };
    const Case cases[] = {
        {"1;3;", false}, {"03;", false},         {"0x2;", true},     {"$2;", true}, {"+2;", true},
        {" 2;", true},   {"2 ;", true},          {"x2;", true},      {"-1;", true}, {"0;", true},
        {"4;", true},    {"99999999999;", true}, {"2;;abc;", false},  // the walk stops at the empty entry
        {"2;3", false},                                               // a tail without ";" is never read
    };
    for (const auto& c : cases) {
        KnowledgeTables tables;
        const StringList lines{"ala ma=2;", "=x;", std::string("kota=") + c.list, "psa="};
        if (c.refused) {
            try {
                SplitGenerateLines(lines, tables);
                ADD_FAILURE() << c.list << " loaded";
            } catch (const TobrinError& error) {
                EXPECT_THAT(error.what(), ::testing::StartsWith("generate.ai:3: następnik ")) << c.list;
            }
        } else {
            EXPECT_NO_THROW(SplitGenerateLines(lines, tables)) << c.list;
        }
        // The checker reads each entry by the same rule (it reads the unwalked ones as well).
        const auto findings = CheckNetwork(lines);
        const bool reported =
            std::any_of(findings.begin(), findings.end(), [](const CheckFinding& f) { return f.line == 3; });
        const bool clean = std::string(c.list) == "1;3;" || std::string(c.list) == "03;";
        // The two lists that load without being clean, "2;;abc;" and "2;3", are left out: the
        // loader stops before their bad part, while the checker may report it.
        if (c.refused || clean) {
            EXPECT_EQ(reported, c.refused) << c.list;
        }
    }
}

// The start-up splits the file's text as it stands; it must give what splitting its lines
// gives, and refuse a network naming its first faulty line whichever fault comes later.
TEST(NetworkTables, TheFileTextSplitsAsItsLinesDo) {
    struct Case {
        const char* text;
        const char* refusal;  // the start of the message, or nullptr when it loads
    };
    const Case cases[] = {
        {"ala ma=2;\r\nkot=\r\nx\r\n=5;\r\npies ma=1;\r\n", nullptr},
        {"a=2;\rb b=1;\nc=\r\n\r\nd=3;", nullptr},  // every kind of break, an empty line, no final break
        {"a=9;\r\nb=x;\r\n", "generate.ai:1: następnik 9 wskazuje poza plik"},
        {"a=1;\r\nb=2;\r\nc=x;\r\nd=7;\r\n", "generate.ai:3: następnik \"x\" nie jest liczbą"},
        {"a=1;\r\nb=7;\r\nc=x;\r\n", "generate.ai:2: następnik 7 wskazuje poza plik"},
        {"x\r\na=0;\r\n", "generate.ai:2: następnik 0 wskazuje poza plik"},  // counted among the file's lines
        {"", nullptr},
    };
    for (const Case& c : cases) {
        StringList lines;
        lines.SetText(c.text);
        KnowledgeTables fromLines;
        KnowledgeTables fromText;
        std::string linesRefusal;
        std::string textRefusal;
        try {
            SplitGenerateLines(lines, fromLines);
        } catch (const TobrinError& error) {
            linesRefusal = error.what();
        }
        try {
            SplitGenerateText(c.text, fromText);
        } catch (const TobrinError& error) {
            textRefusal = error.what();
        }
        // An empty refusal stands for "loaded", so this compares the outcome as well as the
        // wording. The tables are compared only when the text loads.
        EXPECT_EQ(textRefusal, linesRefusal) << c.text;
        if (c.refusal) {
            EXPECT_THAT(textRefusal, ::testing::StartsWith(c.refusal)) << c.text;
        } else {
            EXPECT_EQ(textRefusal, "") << c.text;
            EXPECT_EQ(fromText.genKeys, fromLines.genKeys) << c.text;
            EXPECT_EQ(fromText.genAnswers, fromLines.genAnswers) << c.text;
            EXPECT_EQ(fromText.multiWordGenIndex, fromLines.multiWordGenIndex) << c.text;
        }
    }
}

TEST(NetworkTables, EmptyKeySavedAsCommaBlankAndReadBackAsOpeningPair) {
    test::TempDir dir;
    KnowledgeTables tables;
    // Written as "=1;" the middle entry would be dropped on loading, and the "3;" of the first
    // entry would then point past the end. As ", =1;" it stays the second entry of three.
    tables.genKeys = {"ala ma", "", "kota"};
    tables.genAnswers = {"3;", "1;", ""};
    EXPECT_TRUE(WriteFilesAtClose(tables, StringList{}, true).empty());
    EXPECT_EQ(dir.Read("generate.ai"), "ala ma=3;\r\n, =1;\r\nkota=\r\n");
    EXPECT_EQ(tables.genKeys.Get(1), ", ");

    KnowledgeTables back;
    LoadGenerateFile(back);
    EXPECT_EQ(back.genKeys, tables.genKeys);
    EXPECT_EQ(back.genAnswers, tables.genAnswers);
    // The key ", " holds a blank and so counts among the keys of more than one word.
    EXPECT_EQ(back.multiWordGenIndex, (std::vector<int>{0, 1}));
}

TEST(NetworkTables, KeysHoldingEqualsReadBackAsThemselvesAtTheirPositions) {
    test::TempDir dir;
    KnowledgeTables tables;
    // "=)" cut at its first "=" would have an empty key and be dropped, moving the entries after
    // it one place up. The line break must not reach the file either, since it would split its
    // entry in two; it comes back as a blank, which puts index 3 among the multi-word keys.
    tables.genKeys = {"ok =)", "=)", "a=b", "x\ny", "kot"};
    tables.genAnswers = {"2;", "3;", "4;", "", "1;"};
    EXPECT_TRUE(WriteFilesAtClose(tables, StringList{}, true).empty());

    KnowledgeTables back;
    LoadGenerateFile(back);
    EXPECT_EQ(back.genKeys, (StringList{"ok =)", "=)", "a=b", "x y", "kot"}));
    EXPECT_EQ(back.genAnswers, tables.genAnswers);
    EXPECT_EQ(back.multiWordGenIndex, (std::vector<int>{0, 3}));
}

class ShutdownFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The old contents differ from what the tables would write, so a test can tell a file that
        // was left alone from one that was saved.
        dir.Write("dict.ai", "old dict\r\n");
        dir.Write("generate.ai", "old gen=\r\n");
        dir.Write("rozmowa.log", "old log\r\n");
        tables.dictList = {"//Baza glowna", "nowy=klucz;"};
        tables.genKeys = {"nowe slowo"};
        tables.genAnswers = {""};
    }
    test::TempDir dir;
    KnowledgeTables tables;
    const StringList transcript{"Ty: hej", "Tobrin: czesc", ""};
};

TEST_F(ShutdownFiles, LearningOnWritesAllThree) {
    EXPECT_TRUE(WriteFilesAtClose(tables, transcript, true).empty());
    EXPECT_EQ(dir.Read("dict.ai"), "//Baza glowna\r\nnowy=klucz;\r\n");
    EXPECT_EQ(dir.Read("rozmowa.log"), "Ty: hej\r\nTobrin: czesc\r\n\r\n");
    EXPECT_EQ(dir.Read("generate.ai"), "nowe slowo=\r\n");
    // A save with learning on also empties the dictionary in memory, so nothing may count on
    // dictList after it.
    EXPECT_TRUE(tables.dictList.Empty());
}

TEST_F(ShutdownFiles, LearningOffWritesOnlyTheLog) {
    EXPECT_TRUE(WriteFilesAtClose(tables, transcript, false).empty());
    EXPECT_EQ(dir.Read("dict.ai"), "old dict\r\n");
    EXPECT_EQ(dir.Read("generate.ai"), "old gen=\r\n");
    EXPECT_EQ(dir.Read("rozmowa.log"), "Ty: hej\r\nTobrin: czesc\r\n\r\n");
}

TEST_F(ShutdownFiles, AFileThatCannotBeReplacedKeepsItsOldContentAndTheOthersAreWritten) {
    // dict.ai links into a folder that is gone: its save fails, the link stays as it was.
    std::filesystem::remove(dir.Path() / "dict.ai");
    // The link's target is resolved from the link's own directory, and as "gone" does not exist
    // there, nothing can be created through it.
    std::filesystem::create_symlink("gone/dict.ai", dir.Path() / "dict.ai");
    const auto failures = WriteFilesAtClose(tables, transcript, true);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("dict.ai"), std::string::npos) << failures[0];
    EXPECT_EQ(std::filesystem::read_symlink(dir.Path() / "dict.ai"), "gone/dict.ai");
    EXPECT_EQ(dir.Read("generate.ai"), "nowe slowo=\r\n");
    EXPECT_EQ(dir.Read("rozmowa.log"), "Ty: hej\r\nTobrin: czesc\r\n\r\n");
}

TEST_F(ShutdownFiles, ADirectoryAtTheOldTemporaryNameStopsNoSave) {
    // A save that went through the fixed name "dict.ai.tmp" could not open it for writing while a
    // directory holds that name.
    std::filesystem::create_directory(dir.Path() / "dict.ai.tmp");
    EXPECT_TRUE(WriteFilesAtClose(tables, transcript, true).empty());
    EXPECT_EQ(dir.Read("dict.ai"), "//Baza glowna\r\nnowy=klucz;\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "dict.ai.tmp"));
}

TEST_F(ShutdownFiles, SymlinkedDictionaryIsUpdatedThroughItsLinkAndPrivateFilesStayPrivate) {
    std::filesystem::create_directory(dir.Path() / "store");
    dir.Write("store/dict.ai", "old dict\r\n");
    std::filesystem::remove(dir.Path() / "dict.ai");
    std::filesystem::create_symlink("store/dict.ai", dir.Path() / "dict.ai");
    // Owner-only rights are set beforehand; a save that makes a new file and moves it into place
    // has to carry them over, or the log would end up with default rights.
    std::filesystem::permissions(dir.Path() / "rozmowa.log",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(WriteFilesAtClose(tables, transcript, true).empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "dict.ai"));
    EXPECT_EQ(dir.Read("store/dict.ai"), "//Baza glowna\r\nnowy=klucz;\r\n");
    EXPECT_EQ(std::filesystem::status(dir.Path() / "rozmowa.log").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(KnowledgeLoad, MissingFileNamesFileAndDirectory) {
    test::TempDir dir;
    KnowledgeTables tables;
    // The unary + turns each lambda into a plain function pointer; without it the three have
    // different types and the braced list has no common element type.
    for (auto load : {+[](KnowledgeTables& t) { LoadDictFile(t); }, +[](KnowledgeTables& t) { LoadGenerateFile(t); },
                      +[](KnowledgeTables& t) { LoadThemesFile(t); }}) {
        try {
            load(tables);
            FAIL() << "no error";
        } catch (const TobrinError& error) {
            EXPECT_NE(std::string(error.what()).find(dir.Path().string()), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(LoadNamesFile(), TobrinError);
}

TEST(KnowledgeLoad, DictFileGivesTablesAndIndexes) {
    test::TempDir dir;
    // The text mixes "\n", "\r\n" and a lone "\r", and each ends a line, which gives four.
    // "//Dodatkowo wyuczone" is the last, at index 3, so learned is 4, equal to Count(): a section
    // with nothing in it yet.
    dir.Write("dict.ai", "a=b=c;\n//Baza glowna\r\nkto jestes?=ja;\r//Dodatkowo wyuczone\r\n");
    KnowledgeTables tables;
    LoadDictFile(tables);
    EXPECT_EQ(tables.dictList.Count(), 4);
    EXPECT_EQ(tables.questionList, StringList{"kto jestes?"});
    EXPECT_EQ(tables.sections.mainSection, 1);
    EXPECT_EQ(tables.sections.learned, 4);
    EXPECT_EQ(tables.sections.generalEnd, -1);
}

TEST(ShippedData, LoadsWithAllMarkersInOrder) {
    test::InDirectory shipped(TOBRIN_DATA_DIR);
    KnowledgeTables tables;
    LoadGenerateFile(tables);
    LoadThemesFile(tables);
    LoadDictFile(tables);
    LoadNamesFile();
    const SectionIndexes& s = tables.sections;
    EXPECT_LT(0, s.mainSection);
    EXPECT_LT(s.mainSection, s.curses);
    EXPECT_LT(s.curses, s.botQuestions);
    EXPECT_LT(s.botQuestions, s.learned);
    // learned is already one past its marker, so generalEnd is raised by one too; the comparison
    // is then between the positions of the two markers.
    EXPECT_LT(s.learned, s.generalEnd + 1);
    EXPECT_FALSE(tables.questionList.Empty());
    EXPECT_FALSE(tables.multiWordGenIndex.empty());
    EXPECT_FALSE(tables.themeList.Empty());
}

}  // namespace
}  // namespace tobrin
