#include "engine/theme_following.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/test_host.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ThemeFollowingTest : public ::testing::Test {
protected:
    ThemeFollowingTest() {
        state.characterShown = true;
    }
    void Themes(std::initializer_list<std::string> lines) { tables.themeList = StringList(lines); }

    KnowledgeTables tables;
    test::ScriptedRandom random;
    ConversationState state{tables, random};  // before the dialogue, which binds them
    test::TestHost host;
    Dialogue dialogue{state, host.host};
};

struct ScanCase {
    const char* themeLine;
    const char* input;
    std::vector<std::string> themeWork;
};

TEST_F(ThemeFollowingTest, ScanReadsTriggerWordsAndQuestionsAsWritten) {
    const std::vector<ScanCase> cases = {
        {"zwierzeta:kot pies =masz kota?;lubisz psy?;", "mam kota", {"zwierzeta", "2", "masz kota?", "lubisz psy?"}},
        {"zwierzeta:kot pies =masz kota?;lubisz psy?;", "szkota", {"zwierzeta", "2", "masz kota?", "lubisz psy?"}},
        // No blank before "=": "pies" is no trigger word.
        {"zwierzeta:kot pies=masz kota?;", "mam psa i pies", {}},
        {"zwierzeta:kot pies=masz kota?;", "kot", {"zwierzeta", "1", "masz kota?"}},
        // A last question without ";" is ignored, an empty one ends the list.
        {"muzyka:rock =jakiej muzyki sluchasz?", "rock", {"muzyka", "0"}},
        {"muzyka:rock =a?;;b?;", "rock", {"muzyka", "1", "a?"}},
        // A blank right after ":" ends the word list at once.
        {"sport: pilka =grasz?;", "pilka", {}},
        {"Muzyka:Rock =x?;", "rock", {}},
        // Without ":" the name is empty and the questions start at "=".
        {"abc d=q;", "abc", {"", "1", "=q"}},
        {"bez rownosci", "bez", {}},
    };
    for (const auto& c : cases) {
        Themes({c.themeLine});
        state.themeWork.Clear();
        state.currentTheme = "stary";
        ScanThemes(dialogue, c.input);
        EXPECT_EQ(state.themeWork.Lines(), c.themeWork) << c.themeLine << " / " << c.input;
        EXPECT_EQ(state.currentTheme, c.themeWork.empty() ? "stary" : c.themeWork[0]) << c.themeLine;
    }
}

TEST_F(ThemeFollowingTest, LaterRecognisedThemeBecomesCurrentAndGroupsAreAddedOnce) {
    Themes({"zwierzeta:kot =masz kota?;", "muzyka:gitar =grasz?;"});
    ScanThemes(dialogue, "kot i gitara");
    EXPECT_EQ(state.currentTheme, "muzyka");
    ScanThemes(dialogue, "znowu kot");
    EXPECT_EQ(state.currentTheme, "zwierzeta");
    EXPECT_THAT(state.themeWork.Lines(), ElementsAre("zwierzeta", "1", "masz kota?", "muzyka", "1", "grasz?"));
}

TEST_F(ThemeFollowingTest, QuestionIsPickedInOneTurnOfFiveAndUsedOnce) {
    Themes({"zwierzeta:kot =masz kota?;lubisz psy?;a chomika?;"});
    ScanThemes(dialogue, "kot");

    random.Queue({0});  // random(5) is not 1: nothing
    PickThemeQuestion(dialogue);
    EXPECT_EQ(state.themeAnswerIndex, -1);
    EXPECT_FALSE(state.botAsking);

    random.Queue({1, 4});  // question 4 mod 3 + 1 = 2
    PickThemeQuestion(dialogue);
    EXPECT_EQ(state.pendingKey, "lubisz psy?");
    EXPECT_EQ(state.themeAnswerIndex, 3);
    EXPECT_TRUE(state.botAsking);

    UseThemeQuestion(dialogue);
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: lubisz psy?"));
    EXPECT_EQ(host.character.Calls().back(), "Play Uncertain");
    EXPECT_EQ(state.lastQuestion, "lubisz psy?");
    EXPECT_THAT(state.themeWork.Lines(), ElementsAre("zwierzeta", "2", "masz kota?", "a chomika?"));
    EXPECT_EQ(state.currentTheme, "zwierzeta");
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(ThemeFollowingTest, ThemeIsDroppedAtOneQuestionLeftAndYieldsNothingAtZero) {
    Themes({"zwierzeta:kot =masz kota?;lubisz psy?;"});
    ScanThemes(dialogue, "kot");
    random.Queue({1, 0});
    PickThemeQuestion(dialogue);
    UseThemeQuestion(dialogue);
    EXPECT_EQ(state.currentTheme, "");  // one question left

    random.Queue({1});
    PickThemeQuestion(dialogue);  // no current theme: no pick
    EXPECT_EQ(state.themeAnswerIndex, -1);

    ScanThemes(dialogue, "kot");  // recognised again: current, nothing restored
    EXPECT_THAT(state.themeWork.Lines(), ElementsAre("zwierzeta", "1", "lubisz psy?"));
    random.Queue({1, 0});
    PickThemeQuestion(dialogue);
    UseThemeQuestion(dialogue);
    EXPECT_THAT(state.themeWork.Lines(), ElementsAre("zwierzeta", "0"));

    ScanThemes(dialogue, "kot");
    random.Queue({1});
    PickThemeQuestion(dialogue);
    EXPECT_EQ(state.themeAnswerIndex, -1);
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(ThemeFollowingTest, QuestionEqualToAThemeNameDoesNotBreakThePick) {
    // The search for the theme "b" finds the question "b" of the first group, so "b" counts
    // as known and gets no group; its count would be read past the end of themeWork.
    Themes({"a:x =b;", "b:y =q?;"});
    ScanThemes(dialogue, "x y");
    EXPECT_THAT(state.themeWork.Lines(), ElementsAre("a", "1", "b"));
    EXPECT_EQ(state.currentTheme, "b");
    random.Queue({1});
    EXPECT_NO_THROW(PickThemeQuestion(dialogue));
    EXPECT_EQ(state.themeAnswerIndex, -1);
    EXPECT_THAT(host.transcript.lines.Lines(), IsEmpty());
}

// A question equal to another theme's name makes the search for that theme's group land on
// the question; the count read after it is then a question too. The error names the place.
TEST_F(ThemeFollowingTest, ListErrorFromAQuestionReadAsAThemeNameNamesTheFileLineAndTheme) {
    Themes({"x:pies =a;9;", "a:kot =czy masz kota?;"});
    ScanThemes(dialogue, "pies");
    ScanThemes(dialogue, "kot");
    ASSERT_THAT(state.themeWork.Lines(), ElementsAre("x", "2", "a", "9"));
    random.Queue({1, 3});  // r = 3 mod 9 + 1 = 4: entry 7 of 4
    try {
        PickThemeQuestion(dialogue);
        FAIL() << "no error";
    } catch (const TobrinError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("themes.ai:2: temat \"a\": indeks listy poza zakresem: 7"));
    }
}

}  // namespace
}  // namespace tobrin
