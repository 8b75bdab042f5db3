// Short scripted conversations on the fixture knowledge files. Each turn queues the draws
// it makes, in the order the stages make them, and the fixture checks all were used.

#include "engine/reply_pipeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/engine_fixture.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Start-up has already run when a test body begins, so whatever a test changes in the settings,
// mood or tables is laid over the loaded state.
class ConversationTest : public test::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(ConversationTest, ScreeningAnswersBeforeNumberTalkAndLeavesTheLastInput) {
    // "sdf 5" holds a number, but the keyboard mash is caught first.
    const auto lines = Type("sdf 5", {0, 1});
    EXPECT_THAT(lines, ElementsAre("Ty: sdf 5", "Tobrin: pisz po polsku!", ""));
    EXPECT_EQ(state.numberTalkCounter, 0);
    // Screening compares a line with lastInput to catch repetition, so a line it stopped itself
    // must not be stored there.
    EXPECT_EQ(state.lastInput, "");
    EXPECT_EQ(host.input.text, "");
    // The empty line after a screening reply goes straight to the transcript: not spoken,
    // not gestured, not sent.
    EXPECT_EQ(host.character.Calls().back(), "Speak  pisz po polsku!");
}

TEST_F(ConversationTest, ScreeningComesBeforeTheNameAnswer) {
    state.awaitingName = true;
    const auto lines = Type("?", {1});
    EXPECT_THAT(lines, ElementsAre("Ty: ?", "Tobrin: co mam Ci wyjaśnić?", ""));
    // The screening reply doesn't use up the wait for a name; the next line can still give it.
    EXPECT_TRUE(state.awaitingName);
}

TEST_F(ConversationTest, ColonGetsABlankBeforeItSoHejSmileyMatchesHej) {
    const auto lines = Type("hej:)", {0, 0, 0, 0});
    // The echo shows the line as typed. The added blank exists only in the working text, which is
    // what lastInput keeps.
    EXPECT_THAT(lines, ElementsAre("Ty: hej:)", "Tobrin: Hej hej!", ""));
    EXPECT_EQ(state.lastInput, "hej :)");
    EXPECT_EQ(state.mood, 1);  // the smiley
}

TEST_F(ConversationTest, SplitHalfGetsNoBlankBeforeItsColon) {
    // The comma cuts the line, and the second half is handled as ", hej:)". With its colon still
    // attached, "hej:)" doesn't match the key that the whole line "hej:)" reached in the test
    // above.
    const auto lines = Type("x, hej:)");
    EXPECT_THAT(lines, Not(Contains("Tobrin: Hej hej!")));
}

TEST_F(ConversationTest, FirstMainPathTurnGreetsOnceAfterTheAnswer) {
    Type("opowiesc", {0, 0, 0});
    const auto calls = NewCalls();
    const auto spoken = std::find(calls.begin(), calls.end(), "Speak  Dawno temu w dalekim kraju zyl sobie smok.");
    // Counting starts at the spoken answer, so a greeting played before it would not be counted.
    // If the answer was not spoken at all, the range is empty and the count of 0 fails the test.
    EXPECT_EQ(std::count(spoken, calls.end(), "Play Greet"), 1);
    Type("hej", {0, 0, 0, 0});
    EXPECT_THAT(NewCalls(), Not(Contains("Play Greet")));
}

TEST_F(ConversationTest, NumberTalkStepsItsCounterAcrossRows) {
    // The counter starts at 0 and is stepped before each answer, so these four turns use columns
    // 1, 2, 3 and then 0 again, while the row follows the number in the line.
    EXPECT_THAT(Type("mam 2 koty", {}), ElementsAre("Ty: mam 2 koty", "Tobrin: wystarczy tyle?", ""));
    EXPECT_THAT(Type("mam 5", {}), ElementsAre("Ty: mam 5", "Tobrin: troche jest", ""));
    EXPECT_THAT(Type("mam 50", {}), ElementsAre("Ty: mam 50", "Tobrin: czterysta", ""));
    EXPECT_THAT(Type("mam 1", {}), ElementsAre("Ty: mam 1", "Tobrin: to mało", ""));
    EXPECT_THAT(NewCalls(), Contains("Play Explain"));
    EXPECT_EQ(state.lastInput, "");  // the turn ended before the main path
    EXPECT_EQ(host.input.text, "");
}

TEST_F(ConversationTest, XdAloneIsNoNumberButAmongOtherWordsItIsThirteen) {
    EXPECT_THAT(Type("xd"), Not(Contains("Tobrin: wystarczy tyle?")));
    EXPECT_EQ(state.numberTalkCounter, 0);
    // The turn with "xd" alone left the counter at 0, so this is the first number answer: column 1
    // in the row for 13.
    EXPECT_THAT(Type("haha xd", {}), ElementsAre("Ty: haha xd", "Tobrin: tysiac piecset sto dziewiencset", ""));
}

TEST_F(ConversationTest, FallbackStartsTheNameDialogueOnTheNextLine) {
    host.settings.moreThoughts = false;
    // No answer: the first recall says "..." back and keeps it pending; the closing
    // insertion stores it with this line as its answer.
    EXPECT_THAT(Type("zielony stol", {0, 1, 0}), ElementsAre("Ty: zielony stol", "Tobrin: ...", ""));
    // The first fallback only raises this flag. The question for the name comes one line later,
    // and awaitingName is set together with that question.
    EXPECT_TRUE(state.fallbackSeen);
    EXPECT_TRUE(DictHas("...=zielony stol;"));
    // Start-up leaves "..." as the first recalled input, which is why this line comes second.
    EXPECT_THAT(state.recalledInputs, ElementsAre("...", "zielony stol"));

    EXPECT_THAT(Type("cokolwiek", {2}), ElementsAre("Ty: cokolwiek", "Tobrin: podaj mi swoje imie", ""));
    EXPECT_TRUE(state.awaitingName);
    EXPECT_EQ(NewCalls().back(), "Play GetAttention");
}

TEST_F(ConversationTest, ThemeIsRecognisedAndItsQuestionAskedAndStored) {
    host.settings.moreThoughts = false;
    // Theme pick: random(5) = 1, then question 1 of 2; the fallback acknowledges, since the
    // bot is asking; the theme question follows and is used up.
    const auto lines = Type("kotek", {1, 0, 0});
    EXPECT_THAT(lines, ElementsAre("Ty: kotek", "Tobrin: aha", "Tobrin: masz kota?", ""));
    // A group in themeWork is the theme's name, the number of questions left and then the
    // questions. Asking "masz kota?" removed it and took the count from 2 to 1.
    EXPECT_THAT(state.themeWork.Lines(), ElementsAre("zwierzeta", "1", "lubisz psy?"));
    // With one question left the theme stops being the current one, although its group stays in
    // themeWork.
    EXPECT_EQ(state.currentTheme, "");
    EXPECT_EQ(state.lastQuestion, "masz kota?");
    // The closing insertion: the question becomes a key with this line as its first answer.
    EXPECT_EQ(DictPos("masz kota?=kotek;"), tables.sections.learned);
}

TEST_F(ConversationTest, QuestionWithoutAnswerIsLearnedAndAnsweredByTheNextLine) {
    EXPECT_THAT(Type("gdzie mieszkasz?", {0}), ElementsAre("Ty: gdzie mieszkasz?", "Tobrin: gdzie mieszkasz?", ""));
    // A question without an answer is stored as an open key, with nothing after the "=", at the
    // start of the learned section. pendingKey remembers it so that the next line can fill it.
    EXPECT_EQ(DictPos("gdzie mieszkasz?="), tables.sections.learned);
    EXPECT_EQ(state.pendingKey, "gdzie mieszkasz?");
    EXPECT_THAT(NewCalls(), Contains("Play Confused"));

    Type("w lesie");
    EXPECT_TRUE(DictHas("gdzie mieszkasz?=w lesie;"));
    // The open key is filled in place, not copied, so the bare form must be gone. The check works
    // because DictHas compares whole lines: a prefix test would still match the filled one.
    EXPECT_FALSE(DictHas("gdzie mieszkasz?="));
}

TEST_F(ConversationTest, CoToLearnsTheWordAndTakesTheDefinition) {
    const auto asked = Type("co to jest kot", {0, 0, 0, 0});
    EXPECT_THAT(asked, ElementsAre("Ty: co to jest kot", "Tobrin: Nie wiem, co to jest?", ""));
    // The word loses its last letter and waits above "//Na koniec ogólne" for its definition.
    EXPECT_EQ(tables.dictList.Get(tables.sections.generalEnd), "ko=");
    // The insertion pushed the marker down by one while sections.generalEnd kept its value, so
    // that index now names the new key and the marker is found one line below.
    EXPECT_EQ(tables.dictList.Get(tables.sections.generalEnd + 1), "//Na koniec ogólne");
    // The flag and pendingKey carry the open word into the next turn, which takes its line as the
    // definition and lowers the flag again.
    EXPECT_TRUE(state.expectDefinition);
    EXPECT_EQ(state.pendingKey, "ko");

    // Emptied so that the pause of 2000 looked for below must come from the definition turn.
    host.pauser.pauses.clear();
    const auto defined = Type("to takie zwierze", {0, 0, 1, 0, 0});
    EXPECT_THAT(defined, ElementsAre("Ty: to takie zwierze", "Tobrin: rozumiem", "Tobrin: zwierze", ""));
    EXPECT_TRUE(DictHas("ko=to takie zwierze;"));
    EXPECT_FALSE(state.expectDefinition);
    EXPECT_THAT(host.pauser.pauses, Contains(2000));
    EXPECT_THAT(NewCalls(), Contains("Play Write"));
}

TEST_F(ConversationTest, MissingGeneralEndMarkerPutsTheCoToKeyAtTheEnd) {
    // Line and index are removed together, -1 meaning that there is no marker. Deleting the line
    // alone would leave the index on whatever line moved up into its place.
    tables.dictList.Delete(tables.sections.generalEnd);
    tables.sections.generalEnd = -1;
    tables.dictList.Add("dobrze=To dobrze.;");  // the dictionary's final line, as before
    const auto lines = Type("co to jest kot", {0, 0, 0, 0});
    EXPECT_THAT(lines, ElementsAre("Ty: co to jest kot", "Tobrin: Nie wiem, co to jest?", ""));
    // With no marker to stand above, the open key is appended as the last line, and the next turn
    // still finds it there.
    EXPECT_EQ(tables.dictList.Get(tables.dictList.Count() - 1), "ko=");
    Type("to takie zwierze");
    EXPECT_TRUE(DictHas("ko=to takie zwierze;"));
}

struct ShortAnswerCase {
    // An answer shorter than this becomes a key. "spoko" has 5 characters, so a length of 7 learns
    // it and a length of 5, not being greater, does not.
    int learnLength;
    std::vector<int> draws;
    bool learned;
};

// Built on the plain fixture because the test sets learnLength before it calls Start;
// ConversationTest would already have started by then.
class ShortAnswerTest : public test::EngineFixture, public ::testing::WithParamInterface<ShortAnswerCase> {};

TEST_P(ShortAnswerTest, AnswerShorterThanTheLearnLengthBecomesAKey) {
    host.settings.learnLength = GetParam().learnLength;
    Start();
    std::vector<std::string> lines;
    for (int draw : GetParam().draws) random.Queue({draw});
    lines = Type("fajnie");
    // Type gets no draws here, so the test checks for itself that the queue is used up. A draw
    // left over would mean that the turn took a different path from the one the case describes.
    EXPECT_TRUE(random.Exhausted());
    EXPECT_THAT(lines, ElementsAre("Ty: fajnie", "Tobrin: spoko", ""));
    EXPECT_EQ(DictHas("spoko="), GetParam().learned);
    // This line can only complete a key that the turn before left open, so the same flag decides
    // both checks.
    Type("no pewnie");
    EXPECT_EQ(DictHas("spoko=no pewnie;"), GetParam().learned);
}

INSTANTIATE_TEST_SUITE_P(LearnLength, ShortAnswerTest,
                         ::testing::Values(ShortAnswerCase{7, {0, 0, 0}, true},
                                           ShortAnswerCase{5, {0, 0, 0, 0}, false}));

TEST_F(ConversationTest, DeferredAnswerWaitsForTheNextFallback) {
    host.settings.moreThoughts = false;
    // "$pogod" matches, but this turn's answer comes from "opowiesc".
    EXPECT_THAT(Type("opowiesc o pogodzie", {0, 0, 0, 0, 0, 0}),
                ElementsAre("Ty: opowiesc o pogodzie", "Tobrin: Dawno temu w dalekim kraju zyl sobie smok.", ""));
    // The matching answer that was not said is kept in the state across turns instead of being
    // lost.
    EXPECT_THAT(state.deferredAnswers, ElementsAre("Pogoda jak zwykle."));
    // The next fallback says it instead of its small talk.
    EXPECT_THAT(Type("zielony stol", {0, 0, 5, 0}), ElementsAre("Ty: zielony stol", "Tobrin: Pogoda jak zwykle.", ""));
    EXPECT_TRUE(state.deferredAnswers.empty());
}

TEST_F(ConversationTest, OfTwoDeferredAnswersTheFirstIsSaidAndTheOtherDropped) {
    host.settings.moreThoughts = false;
    EXPECT_THAT(Type("pogoda deszcz", {0, 0, 0, 0, 0, 0}),
                ElementsAre("Ty: pogoda deszcz", "Tobrin: Pogoda jak zwykle.", ""));
    // With no other answer in the line, the fallback of the same turn says the first deferred
    // answer. The whole list is then emptied, so the second one doesn't surface in a later turn.
    EXPECT_TRUE(state.deferredAnswers.empty());
}

TEST_F(ConversationTest, HighMoodPrefersAnAnswerThatBlowsAKiss) {
    // Set by hand because talk would need many friendly lines to get here: a smiley raises the
    // mood by 1.
    state.mood = 35;
    const auto lines = Type("komplement", {0, 0, 0, 0, 0});
    EXPECT_THAT(lines, ElementsAre("Ty: komplement", "Tobrin: Ty jestes super :*", ""));
    EXPECT_THAT(NewCalls(), Contains("Play LookDown"));
}

TEST_F(ConversationTest, SunkenMoodMakesTheAnswerRude) {
    state.mood = -20;
    // The same line takes three draws in a neutral mood. The four extra ones belong to the rude
    // words put before and after the dictionary's answer, which itself stays unchanged.
    const auto lines = Type("opowiesc", {0, 0, 1, 5, 1, 0, 0});
    EXPECT_THAT(lines,
                ElementsAre("Ty: opowiesc", "Tobrin: kurwa Dawno temu w dalekim kraju zyl sobie smok. psie", ""));
}

TEST_F(ConversationTest, MessengerSessionEchoesTheCorrespondentsNumber) {
    host.messenger.open = true;
    host.messenger.peer = 4321;
    const auto lines = Type("opowiesc", {0, 0, 0});
    EXPECT_THAT(lines, ElementsAre("4321: opowiesc", "Tobrin: Dawno temu w dalekim kraju zyl sobie smok.", ""));
    // The separator of a main-path turn is sent as well, unlike the empty line after a screening
    // reply, which goes to the transcript alone.
    EXPECT_THAT(host.messenger.sent, ElementsAre("Dawno temu w dalekim kraju zyl sobie smok.", ""));
}

TEST_F(ConversationTest, LineArrivingThroughTheModalBoxIsAnsweredAfterTheTurn) {
    bool once = false;
    host.modal.whileOpen = [&] {
        // Lines are added at the first opening only; another opening would otherwise add them
        // again and spoil the count of separators. The flag also proves afterwards that the box
        // did open.
        if (once) return;
        once = true;
        // A click on "Wyślij" and a messenger message while the box is open.
        host.input.text = "czesc";
        // Both ways in are tried while the outer turn is still running: SendLine works from the
        // input field, Respond gets its line as an argument.
        SendLine(*dialogue);
        host.input.text = "hej";
        Respond(*dialogue, "hej");
    };
    const auto lines = Type("<puff> opowiesc");
    ASSERT_TRUE(once);
    // Gives the position of the first equal line, or lines.size() if there is none. A missing line
    // would therefore compare as the latest, which is why the upper bounds are checked too.
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto firstSeparator = at("");
    ASSERT_LT(firstSeparator, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[0], "Ty: <puff> opowiesc");
    EXPECT_LT(firstSeparator, at("Ty: czesc"));
    EXPECT_LT(at("Ty: czesc"), at("Ty: hej"));
    EXPECT_LT(at("Ty: hej"), static_cast<long>(lines.size()));
    EXPECT_EQ(lines.back(), "");
    // One separator for each of the three turns. Together with the order above, this shows that
    // the inner turns ran after the outer one and not inside it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 3);
}

TEST_F(ConversationTest, AnyBytesGetAnAnswerOrAScreeningReply) {
    // The explicit 18 covers "czesc", the zero byte and the 12 characters after it; without it the
    // string would end at the zero. The last two inputs are 1 MiB each without a single blank, so
    // each is one huge word.
    const std::vector<std::string> inputs = {
        "",
        std::string(1, '\0'),
        std::string("czesc\0jak sie masz", 18),
        "\x01\x02\x03\x1b[2J",
        "\x7f\xff\x81\x83",
        ",",
        ":",
        "a ",
        "a ty",
        "$",
        "^",
        "=",
        "co to",
        "co to ?",
        std::string(1 << 20, 'a'),
        std::string(1 << 20, '\xb9'),
    };
    for (const auto& input : inputs) {
        const auto lines = Type(input);
        // The echo, at least one reply and the closing empty line. Messages show the size or the
        // first 20 bytes because two of the inputs are far too long to print.
        ASSERT_GE(lines.size(), 3u) << input.size();
        EXPECT_THAT(lines, Contains(StartsWith("Tobrin: "))) << input.substr(0, 20);
        EXPECT_EQ(lines.back(), "") << input.substr(0, 20);
    }
}

// Its cost, linear in the length, is measured by bench/respond_bench (BM_LongLine).
TEST_F(ConversationTest, LongLinesOfShortWordsAreAnsweredAndLearned) {
    std::string line;
    // Gives about 107,000 words but just 5000 different ones, so the line runs through the same
    // words some 21 times. Each word is followed by a blank, which leaves an empty word at the
    // end.
    for (int i = 0; line.size() < (1u << 20); ++i) line += "slowo" + std::to_string(i % 5000) + " ";
    Start();
    const int keysBefore = tables.genKeys.Count();
    EXPECT_THAT(Type(line), Contains(StartsWith("Tobrin: ")));
    // "slowo0 slowo1", slowo2 to slowo4999, then slowo0 and slowo1 alone, and "..." for the
    // empty last word.
    EXPECT_EQ(tables.genKeys.Count(), keysBefore + 1 + 4998 + 2 + 1);
}

}  // namespace
}  // namespace tobrin
