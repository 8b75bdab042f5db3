#include "knowledge/knowledge_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "support/test_knowledge.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;

const StringList kMarkers{"//Baza glowna", "//Przeklenstwa", "//Pytania komputera", "//Dodatkowo wyuczone",
                          "//Na koniec ogólne"};

StringList WithMarkers(std::initializer_list<std::string> entries) {
    StringList lines = kMarkers;
    for (const auto& entry : entries) lines.Insert(1, entry);
    return lines;
}

// Returns "line: message" for every finding, to compare in one assertion.
std::vector<std::string> Describe(const std::vector<CheckFinding>& findings) {
    std::vector<std::string> out;
    for (const auto& f : findings) out.push_back(std::to_string(f.line) + ": " + f.message);
    return out;
}

// "Xhaha" passes here while "XKot" is reported in the next test: a leading capital X is accepted,
// but what follows it must be in comparison form. A key with nothing after its "=" is no fault
// either.
TEST(CheckDictionary, CleanDictionaryHasNoFindings) {
    EXPECT_THAT(Describe(CheckDictionary(WithMarkers({"czesc=Cześć {im_u}!;Hej;", "Xhaha=:D;", "$rower=Fajnie;",
                                                       "nowy klucz=", "^asz=Tak?;"}))),
                ::testing::IsEmpty());
}

TEST(CheckDictionary, ReportsEachSilentFault) {
    struct Case { std::string line; const char* message; };
    // The literal with the bytes C5 BC is split in two because a hex escape takes every hex digit
    // that follows it, and "aba" would be read as part of the escape.
    const Case cases[] = {
        {"Czesc=hej;", "postaci porównawczej"},
        {"XKot=hej;", "postaci porównawczej"},
        {"żaba=hej;", "postaci porównawczej"},
        {"kot=miau;mruu", "nie kończą się"},
        {"kot=Hej {imie};", "nieznany znacznik \"{imie}\""},
        {"kot=Hej {im;", "bez zamknięcia"},
        {"kot=Hej {im} i {im_u};", "tylko pierwszy"},
        {"kot=pozdrów tobrin;", "\"tobrin\" małą literą"},
        {"kot=\xC5\xBC" "aba;", "UTF-8"},  // "ż" as UTF-8 bytes
        {"kot=a\x98;", "spoza strony kodowej"},
        {"podstawowka=hej;", "parę liter \"ds\""},
    };
    for (const auto& c : cases) {
        const auto findings = CheckDictionary(WithMarkers({c.line}));
        ASSERT_EQ(findings.size(), 1u) << c.line;
        EXPECT_EQ(findings[0].line, 2) << c.line;
        EXPECT_THAT(findings[0].message, HasSubstr(c.message)) << c.line;
    }
}

TEST(CheckDictionary, ReportsDuplicateKeys) {
    const auto findings = CheckDictionary(WithMarkers({"kot=a;", "kot=b;"}));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, 3);
    EXPECT_THAT(findings[0].message, HasSubstr("linii 2"));
}

TEST(CheckDictionary, ReportsMissingDoubledMisorderedAndBlankTailedMarkers) {
    // The steps rely on each other's indexes. They end as: main marker, "//Pytania komputera",
    // "//Przeklenstwa " with its blank, "//Przeklenstwa", "//Na koniec ogólne", "//baza GLOWNA".
    // The exact "//Przeklenstwa" put in last keeps that marker present, so "//Dodatkowo wyuczone"
    // is the only one reported missing.
    StringList lines = kMarkers;
    lines.Delete(3);                         // "//Dodatkowo wyuczone" missing
    lines.Add("//baza GLOWNA");              // doubled, in other case
    lines.Put(1, "//Pytania komputera");     // now before "//Przeklenstwa"
    lines.Put(2, "//Przeklenstwa ");         // trailing blank
    lines.Insert(3, "//Przeklenstwa");
    EXPECT_THAT(Describe(CheckDictionary(lines)),
                ::testing::UnorderedElementsAre(HasSubstr("powtórzony"), HasSubstr("spacją na końcu"),
                                                HasSubstr("brak znacznika \"//Dodatkowo wyuczone\""),
                                                HasSubstr("stoi przed \"//Przeklenstwa\"")));
}

TEST(CheckNetwork, ReportsBadSuccessorsAndSkippedLines) {
    // Seven lines hold six entries, since "=5;" has no key, so successors may run from 1 to 6: 9
    // and 0 are both outside. ElementsAre also fixes the order of the findings by line.
    const StringList lines{"ala ma=2;3;", "kota=1;", "=5;", "psa=9;", "i=x;", "a=2", "b=0;"};
    EXPECT_THAT(Describe(CheckNetwork(lines)),
                ::testing::ElementsAre("3: linia bez klucza zostanie pominięta", HasSubstr("4: następnik 9 wskazuje poza"),
                                       HasSubstr("5: następnik \"x\" nie jest liczbą"), HasSubstr("6: następnik \"2\" bez"),
                                       HasSubstr("7: następnik 0 wskazuje poza")));
}

TEST(CheckThemes, ReportsLinesThatReadOtherwiseThanMeant) {
    struct Case { const char* line; const char* message; };
    const Case cases[] = {
        {"zwierzeta:kot pies=masz kota?;", "bez spacji przed \"=\""},
        {"muzyka:rock =jakiej muzyki sluchasz?", "bez \";\""},
        {"sport: pilka =grasz?;", "brak słów"},
        {"sport:pilka  mecz =grasz?;", "podwójna spacja"},
        {"Muzyka:Rock =grasz?;", "postaci porównawczej"},
        {"sport pilka =grasz?;", "brak \":\""},
        {"sport:pilka grasz?;", "brak \"=\""},
        {"sport:pilka =grasz?;;kibicujesz?;", "puste pytanie"},
    };
    for (const auto& c : cases) {
        const auto findings = CheckThemes(StringList{"dobry:kot pies =masz kota?;lubisz psy?;", c.line});
        ASSERT_EQ(findings.size(), 1u) << c.line;
        EXPECT_EQ(findings[0].line, 2);
        EXPECT_THAT(findings[0].message, HasSubstr(c.message)) << c.line;
    }
}

TEST(CheckThemes, ReportsQuestionsThatReadAsThemeNamesAndNamesGivenTwice) {
    const StringList lines{"x:pies =A;9;ok?;", "a:kot =czy masz kota?;", "A:mysz =lubisz myszy?;"};
    EXPECT_THAT(Describe(CheckThemes(lines)),
                ::testing::UnorderedElementsAre(HasSubstr("3: nazwa tematu \"A\" powtórzona (pierwsza w linii 2)"),
                                                HasSubstr("1: pytanie \"A\" brzmi jak nazwa tematu z linii 2")));
}

TEST(CheckNames, ReportsFormOrderAndDuplicates) {
    // "marianna" before "anna" gives no finding because the longer name comes first; "ola" before
    // "nikola" does, because the shorter one is inside it and stands earlier.
    const StringList names{"marianna", "anna", "ola", "nikola", "Ewa", "", "anna", "jan "};
    EXPECT_THAT(Describe(CheckNames(names)),
                ::testing::UnorderedElementsAre(HasSubstr("3: imię \"ola\" zasłania dłuższe \"nikola\" z linii 4"),
                                                HasSubstr("5: imię \"Ewa\" nie jest"), "6: pusta linia",
                                                HasSubstr("7: imię \"anna\" powtórzone"), HasSubstr("8: imię \"jan \" ze spacją")));
}

// Each repeat is reported once, against the first; a short name hides every longer one
// that holds it, each reported once however often it holds it.
TEST(CheckNames, ReportsEachRepeatAndEachHiddenNameOnce) {
    const StringList names{"ela", "ela", "daniela", "elaela", "ela"};
    EXPECT_THAT(Describe(CheckNames(names)),
                ::testing::ElementsAre(HasSubstr("2: imię \"ela\" powtórzone (pierwsze w linii 1)"),
                                       HasSubstr("1: imię \"ela\" zasłania dłuższe \"daniela\" z linii 3"),
                                       HasSubstr("1: imię \"ela\" zasłania dłuższe \"elaela\" z linii 4"),
                                       HasSubstr("5: imię \"ela\" powtórzone (pierwsze w linii 1)")));
}

TEST(CheckDirectory, ReportsMissingFiles) {
    test::TempDir dir;
    dir.Write("imiona.ai", "anna\r\n");
    const auto findings = CheckKnowledgeDirectory(dir.Path().string());
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].file, "dict.ai");
    EXPECT_EQ(findings[0].line, 0);
}

// A file in a foreign encoding is one finding, not one per line.
TEST(CheckDirectory, ReportsFilesThatAreNoPlainFilesOrInAForeignEncodingOnce) {
    test::TempDir dir;
    test::CopyTestKnowledge(dir.Path());
    std::filesystem::remove(dir.Path() / "dict.ai");
    std::filesystem::create_directory(dir.Path() / "dict.ai");
    std::filesystem::remove(dir.Path() / "themes.ai");
    mkfifo((dir.Path() / "themes.ai").c_str(), 0600);  // must not block the checker
    std::string utf16("\xFF\xFE");
    // The length 6 is given because the text holds NUL bytes, at the first of which a plain C
    // string would end. Each round adds one line of UTF-16, so a report per line would give
    // thousands of findings.
    for (int i = 0; i < 20000; ++i) utf16 += std::string("a\0\r\0\n\0", 6);
    dir.Write("imiona.ai", utf16);
    EXPECT_THAT(Describe(CheckKnowledgeDirectory(dir.Path().string())),
                ::testing::ElementsAre(HasSubstr("0: nie można odczytać pliku \"" + dir.Path().string() + "/dict.ai"),
                                       HasSubstr("to nie jest zwykły plik, tylko kolejka FIFO"),
                                       HasSubstr("jest zapisany w UTF-16 (ze znacznikiem BOM)")));
}

TEST(CheckDirectory, ShippedFilesPass) {
    EXPECT_THAT(Describe(CheckKnowledgeDirectory(TOBRIN_DATA_DIR)), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tobrin
