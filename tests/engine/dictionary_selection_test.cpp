/*
 * Checks how an answer is chosen from the dictionary. ScanDictionary compares the input with the
 * keys and leaves its result in turn.a, or several candidates in the state when longer answers are
 * on; ChooseLongerAnswer then picks one of those candidates. PickRandomQuestion may follow with a
 * question of the bot's own, judging by the line it is handed. Draws are queued beforehand, so a
 * test also shows which steps draw at all.
 */
#include "engine/dictionary_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/stage_fixture.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DictionarySelectionTest = test::StageFixture;

struct ScanCase {
    const char* name;
    std::vector<std::string> dictionary;
    const char* input;
    const char* answer;
};

// GoogleTest finds this overload by its name and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class LongestKeyTest : public test::StageFixture, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(LongestKeyTest, TakesTheAnswerOfTheWinningLine) {
    tables.dictList = StringList();
    for (const auto& line : GetParam().dictionary) tables.dictList.Add(line);
    // The markers are looked up in the list, so they must be found again once all its lines are in
    // place.
    tables.sections = FindSectionMarkers(tables.dictList);
    Input(GetParam().input);
    ScanDictionary(dialogue, turn);
    EXPECT_EQ(turn.a, GetParam().answer);
}

// The input "mam kota" contains both "kota" and "mam kota"; the longer key wins wherever it
// stands, and on equal length the first one stays. A match above the "//Baza glowna" marker beats
// even a longer key below it, but without that marker length alone decides. An empty key, as in
// "=kota;", and a line without "=" give no answer.
INSTANTIATE_TEST_SUITE_P(
    Scans, LongestKeyTest,
    ::testing::Values(
        ScanCase{"longer key later", {"//Baza glowna", "kota=krotki;", "mam kota=dlugi;"}, "mam kota", "dlugi"},
        ScanCase{"longer key first", {"//Baza glowna", "mam kota=dlugi;", "kota=krotki;"}, "mam kota", "dlugi"},
        ScanCase{
            "equal lengths: the earlier", {"//Baza glowna", "kota=pierwszy;", "Xkot=drugi;"}, "mam kota", "pierwszy"},
        ScanCase{"priority section wins outright",
                 {"kota=priorytet;", "//Baza glowna", "mam kota=dlugi;"},
                 "mam kota",
                 "priorytet"},
        ScanCase{"no main marker: no priority section", {"kota=krotki;", "mam kota=dlugi;"}, "mam kota", "dlugi"},
        ScanCase{"empty answer list wins but keeps the earlier answer",
                 {"//Baza glowna", "kota=krotki;", "mam kota="},
                 "mam kota",
                 "krotki"},
        ScanCase{"nothing matches", {"//Baza glowna", "pies=hau;", "=kota;", "kota"}, "mam kota", ""}));

// The "$" key matches too, but its answer goes to deferredAnswers and leaves turn.a to the
// ordinary key.
TEST_F(DictionarySelectionTest, DeferredKeyKeepsItsAnswerForTheFallback) {
    Dictionary({"//Baza glowna", "$kot=pozniej;", "kota=teraz;"});
    Input("mam kota");
    ScanDictionary(dialogue, turn);
    EXPECT_EQ(turn.a, "teraz");
    EXPECT_THAT(state.deferredAnswers, ElementsAre("pozniej"));
}

TEST_F(DictionarySelectionTest, ScanReturnsTheLineWhereItStopped) {
    Dictionary({"kota=priorytet;", "//Baza glowna", "ostatnia?=x;"});
    Input("mam kota");
    // A priority match ends the scan on its own line; otherwise it runs to the last line, matched
    // or not. An empty dictionary gives an empty string.
    EXPECT_EQ(ScanDictionary(dialogue, turn), "kota=priorytet;");
    Input("nic");
    EXPECT_EQ(ScanDictionary(dialogue, turn), "ostatnia?=x;");
    tables.dictList.Clear();
    EXPECT_EQ(ScanDictionary(dialogue, turn), "");
}

TEST_F(DictionarySelectionTest, LongerAnswersCollectsCandidatesAndANieKeyStartsAfresh) {
    host.settings.longerAnswers = true;
    Dictionary({"mam=pierwszy;", "ma=krotki;", "kota=drugi;", "nie mam=tylko ten;", "kota=po nim;"});
    // "mam" and "kota" give candidates first, then "nie mam" drops them and puts in its own. The
    // "kota" line after it adds nothing more.
    Input("nie mam kota ma");
    ScanDictionary(dialogue, turn);
    EXPECT_THAT(state.longAnswerCandidates, ElementsAre("tylko ten"));
    EXPECT_EQ(turn.a, "tylko ten");

    // ChooseLongerAnswer, which empties the list, is not run here, so the test clears it between
    // scans.
    state.longAnswerCandidates.clear();
    Input("mam kota ma");
    ScanDictionary(dialogue, turn);
    // "ma" (two characters) is no candidate once "mam" has given one.
    EXPECT_THAT(state.longAnswerCandidates, ElementsAre("pierwszy", "drugi", "po nim"));

    state.longAnswerCandidates.clear();
    Input("ma");
    ScanDictionary(dialogue, turn);
    EXPECT_THAT(state.longAnswerCandidates, ElementsAre("krotki"));
}

TEST_F(DictionarySelectionTest, LongerAnswerIsTheLongestOnceInFiveElseARandomOne) {
    state.longAnswerCandidates = {"a", "najdluzsza", "bb"};
    random.Queue({5});  // 5 mod 5 = 0: the longest
    ChooseLongerAnswer(dialogue, turn);
    EXPECT_EQ(turn.a, "najdluzsza");
    EXPECT_THAT(state.longAnswerCandidates, IsEmpty());

    state.longAnswerCandidates = {"a", "najdluzsza", "bb"};
    // 1 mod 5 is not 0, so a second draw picks the candidate: 2 mod 3 = 2, "bb".
    random.Queue({1, 2});
    ChooseLongerAnswer(dialogue, turn);
    EXPECT_EQ(turn.a, "bb");

    // Without candidates the scan's answer stays, yet the one-in-five draw is still made.
    turn.a = "ze skanu";
    random.Queue({1});
    ChooseLongerAnswer(dialogue, turn);
    EXPECT_EQ(turn.a, "ze skanu");
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(DictionarySelectionTest, RandomQuestionNeedsAQuestionLineTheSettingAndTheDraw) {
    Dictionary({"co robisz?=nic;", "jak sie masz?=dobrze;"});
    host.settings.randomQuestions = true;
    state.themeAnswerIndex = -1;

    random.Queue({6, 3});  // 6 mod 5 = 1; question 3 mod 2 = 1
    PickRandomQuestion(dialogue, turn, "jak sie masz?=dobrze;");
    EXPECT_TRUE(turn.randomQuestionTaken);
    EXPECT_EQ(state.pendingKey, "jak sie masz?");
    EXPECT_TRUE(state.botAsking);

    // Already asking, or a last line without "?": no draw at all.
    PickRandomQuestion(dialogue, turn, "jak sie masz?=dobrze;");
    // Cleared so that in the next call only the missing "?" can prevent the draw.
    state.botAsking = false;
    PickRandomQuestion(dialogue, turn, "kot=miau;");
    // The flag was true after the first call, so the calls that draw nothing also reset it.
    EXPECT_FALSE(turn.randomQuestionTaken);
    EXPECT_TRUE(random.Exhausted());

    // The draw comes before the setting is looked at.
    host.settings.randomQuestions = false;
    // 1 mod 5 = 1 would let a question through, as 6 did above, so only the setting can stop it
    // here.
    random.Queue({1});
    PickRandomQuestion(dialogue, turn, "x?=y;");
    EXPECT_FALSE(turn.randomQuestionTaken);
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(DictionarySelectionTest, ThemeQuestionOfTheTurnCancelsTheRandomQuestionFlag) {
    Dictionary({"co robisz?=nic;"});
    host.settings.randomQuestions = true;
    // Any index other than the -1 used above stands for a theme question already put in this turn.
    state.themeAnswerIndex = 2;
    random.Queue({1, 0});
    PickRandomQuestion(dialogue, turn, "co robisz?=nic;");
    EXPECT_FALSE(turn.randomQuestionTaken);
    EXPECT_EQ(state.pendingKey, "co robisz?");  // the text set last stays
}

}  // namespace
}  // namespace tobrin
