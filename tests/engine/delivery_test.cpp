/*
 * Tests the end of a turn, where the answer is said and the program learns. TakePendingAnswer ties
 * the new line to the question left pending, Deliver says turn.a and may store a key, add a
 * thought or ask back, and StorePendingKey writes a pending key that is not yet in the dictionary.
 * They work together through state.pendingKey, state.previousPendingKey and the dictionary lines.
 * Random numbers are queued in the order the code draws them, so one draw more or less sends the
 * later ones to the wrong decision.
 */
#include "engine/delivery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/stage_fixture.h"

namespace tobrin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DeliveryTest : public test::StageFixture {
protected:
    // The dictionary has four lines, with the only key at index 1, so a count of 4 later means
    // that nothing was stored. "ala ma", at index 1 of the generator, is the one key of several
    // words, and its empty answer gives it no successors: a thought built from it is just "ala
    // ma".
    DeliveryTest() {
        Dictionary({"//Baza glowna", "co robisz?=nic;", "//Dodatkowo wyuczone", "//Na koniec ogólne"});
        state.themeAnswerIndex = -1;
        tables.genKeys = StringList({"x", "ala ma"});
        tables.genAnswers = StringList({"", ""});
        tables.multiWordGenIndex = {1};
    }
};

TEST_F(DeliveryTest, PendingKeyGetsTheLineAsItsAnswerOnce) {
    state.pendingKey = "co robisz?";
    // The answer is stored from the raw line, so its capital letter survives although the input
    // matched against keys is in small letters.
    state.rawInput = "Gram w szachy";
    Input("gram w szachy");
    TakePendingAnswer(dialogue, turn);
    EXPECT_EQ(tables.dictList.Get(1), "co robisz?=nic;Gram w szachy;");
    EXPECT_EQ(state.previousPendingKey, "co robisz?");

    // Still pending on the next turn: retired into the last question, no second answer.
    TakePendingAnswer(dialogue, turn);
    EXPECT_EQ(tables.dictList.Get(1), "co robisz?=nic;Gram w szachy;");
    EXPECT_EQ(state.pendingKey, "");
    EXPECT_EQ(state.lastQuestion, "co robisz?");
}

TEST_F(DeliveryTest, TurnedBackOrExampleQuestionsRedirectTheInput) {
    struct Case {
        const char* input;
        const char* redirected;
    };
    // A question turned back, such as "a ty?", becomes the last question, and a request for an
    // example becomes the pending key. "na tym a ty" and "nic" pass unchanged.
    const std::vector<Case> cases = {
        {"a ty?", "jak sie masz?"},     {"dobrze a u ciebie", "jak sie masz?"},
        {"na tym a ty", "na tym a ty"}, {"na przyklad", "co robisz?"},
        {"czyli co", "co robisz?"},     {"nic", "nic"},
    };
    for (const auto& c : cases) {
        state.pendingKey = "co robisz?";
        // TakePendingAnswer notes the key it has served here. Without clearing it, the next round
        // would treat the key as already answered and retire it.
        state.previousPendingKey.clear();
        state.lastQuestion = "jak sie masz?";
        Input(c.input);
        TakePendingAnswer(dialogue, turn);
        EXPECT_EQ(turn.w, c.redirected) << c.input;
    }
}

TEST_F(DeliveryTest, AnsweredQuestionThatIsAlreadyAKeyStaysPending) {
    Input("co robisz?");
    turn.a = "nic";
    random.Queue({0, 0});  // no thought; no related question
    Deliver(dialogue, turn);
    EXPECT_THAT(Said(), ElementsAre("Tobrin: nic"));
    EXPECT_EQ(state.pendingKey, "co robisz?");
    EXPECT_TRUE(state.forgetPendingKey);
    EXPECT_EQ(tables.dictList.Count(), 4);
}

TEST_F(DeliveryTest, AnsweredNewQuestionIsStoredAsAKeyWithABlankWhenItIsOneWord) {
    Input("dlaczego?");
    turn.a = "bo tak";
    random.Queue({0, 0});
    Deliver(dialogue, turn);
    // sections.learned is the index of the line under the marker, where a new key goes, so this
    // reads the key just stored.
    EXPECT_EQ(tables.dictList.Get(tables.sections.learned), " dlaczego?=");
    EXPECT_EQ(state.pendingKey, "");
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(DeliveryTest, ThoughtAfterAnAnswerIsSaidAndShownInABalloon) {
    Input("co robisz?");
    turn.a = "nic";
    state.thoughtStart = 1;
    random.Queue({1, 0});  // random(6) = 1; the thought key without successors, itself
    Deliver(dialogue, turn);
    EXPECT_THAT(Said(), ElementsAre("Tobrin: nic", "Tobrin: ala ma"));
    EXPECT_THAT(host.character.Calls(), Contains("Play Suggest"));
    EXPECT_THAT(host.character.Calls(), Contains("Think ala ma"));
}

TEST_F(DeliveryTest, LongAnswerWhileAKeyIsPendingKeepsItOnTheTable) {
    Input("lubie koty");
    turn.a = "koty sa fajne";
    state.pendingKey = "co robisz?";
    state.thoughtStart = 1;
    Deliver(dialogue, turn);
    EXPECT_TRUE(state.botAsking);
    EXPECT_THAT(Said(), ElementsAre("Tobrin: koty sa fajne"));
    EXPECT_TRUE(random.Exhausted());  // no thought drawn, nothing searched
}

TEST_F(DeliveryTest, ShortAnswerNotedThoughtIsWrittenButNotSpoken) {
    Input("fajnie");
    turn.a = "spoko";
    state.thoughtStart = 1;
    random.Queue({1, 0});  // random(2) = 1; the thought
    Deliver(dialogue, turn);
    EXPECT_THAT(Said(), ElementsAre("Tobrin: spoko", "Tobrin: ala ma"));
    EXPECT_EQ(host.character.Calls().back(), "Think ala ma");
    EXPECT_THAT(host.character.Calls(), ::testing::Not(Contains("Speak  ala ma")));
    // The short answer itself becomes a key without an answer, for the user's next line to fill.
    EXPECT_EQ(tables.dictList.Get(tables.sections.learned), "spoko=");
}

TEST_F(DeliveryTest, PickedThemeQuestionWaitsWhenAShortAnswerTookThePendingKey) {
    state.themeWork = StringList({"zwierzeta", "2", "masz kota?", "lubisz psy?"});
    state.currentTheme = "zwierzeta";
    // Index 2 of themeWork is "masz kota?", the same text as the pending key: the theme question
    // has been picked but not yet said.
    state.themeAnswerIndex = 2;
    state.pendingKey = "masz kota?";
    state.botAsking = true;
    Input("fajnie");
    turn.a = "spoko";
    random.Queue({0});  // random(2): no thought
    Deliver(dialogue, turn);
    // The short answer is said once, not again in place of the theme question.
    EXPECT_THAT(Said(), ElementsAre("Tobrin: spoko"));
    // The list is unchanged, so the theme question is not used up and can still be asked later,
    // although "spoko" has taken its place as the pending key.
    EXPECT_EQ(state.themeWork, (StringList{"zwierzeta", "2", "masz kota?", "lubisz psy?"}));
    EXPECT_EQ(state.pendingKey, "spoko");
}

TEST_F(DeliveryTest, CoToAboutAKnownWordLearnsNothing) {
    Dictionary({"//Baza glowna", "kot=miau;", "//Dodatkowo wyuczone", "//Na koniec ogólne"});
    Input("co to kota");
    turn.a = "zwierze";
    state.reflectedRest = "kota";
    random.Queue({0});
    Deliver(dialogue, turn);
    EXPECT_EQ(state.pendingKey, "");
    EXPECT_EQ(tables.dictList.Count(), 4);
}

TEST_F(DeliveryTest, RelatedQuestionSharesTheOpeningWordsOrTheLastWord) {
    Dictionary({"co robisz wieczorem?=x;", "lubisz koty?=tak;", "co robisz?=nic;", "co robisz teraz?=nic;"});
    turn.leadPhrase = "co robisz";
    state.reflectedRest = "koty";

    random.Queue({1, 0, 1});  // search; the opening words; the second of two
    FindRelatedQuestion(dialogue, turn);
    // The opening words with their blank: "co robisz?" does not share them.
    EXPECT_THAT(state.relatedQuestions, ElementsAre(0u, 3u));
    EXPECT_EQ(state.pendingKey, "co robisz teraz?");
    EXPECT_TRUE(state.botAsking);

    state.pendingKey.clear();
    state.botAsking = false;
    random.Queue({1, 1, 0});  // the last word
    FindRelatedQuestion(dialogue, turn);
    EXPECT_EQ(state.pendingKey, "lubisz koty?");

    // Only the pending key is cleared. botAsking is still true from the search before, and that is
    // what stops this one.
    state.pendingKey.clear();
    random.Queue({1, 0});  // already asking: nothing is searched
    FindRelatedQuestion(dialogue, turn);
    EXPECT_THAT(state.relatedQuestions, IsEmpty());
    EXPECT_EQ(state.pendingKey, "");
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(DeliveryTest, PendingKeyThatIsNoKeyIsStoredWithTheLineAsItsAnswer) {
    state.pendingKey = "masz kota?";
    state.rawInput = "Kotek";
    StorePendingKey(dialogue);
    EXPECT_EQ(tables.dictList.Get(tables.sections.learned), "masz kota?=Kotek;");
    StorePendingKey(dialogue);  // now a key: not stored twice
    EXPECT_EQ(tables.dictList.Count(), 5);
}

// A key made from a text holding "=" would read back cut at it and never be found again.
TEST_F(DeliveryTest, KeysLearnedFromTextsHoldingEqualsAreStoredWithBlanksAndFoundAgain) {
    state.pendingKey = "2+2=4?";  // a short answer or a theme question may hold one
    state.rawInput = "Tak=Nie";
    StorePendingKey(dialogue);
    // Only the key loses its "=". The answer may keep it, because a line is cut into key and
    // answer at its first "=".
    EXPECT_EQ(tables.dictList.Get(tables.sections.learned), "2+2 4?=Tak=Nie;");
    StorePendingKey(dialogue);
    EXPECT_EQ(tables.dictList.Count(), 5);

    state.previousPendingKey.clear();
    state.rawInput = "Nie=Tak";
    Input("nie tak");
    // The pending key still reads "2+2=4?", so the lookup has to make the same replacement to find
    // "2+2 4?" and add the second answer to it.
    TakePendingAnswer(dialogue, turn);
    EXPECT_EQ(tables.dictList.Get(tables.sections.learned), "2+2 4?=Tak=Nie;Nie=Tak;");

    // A question without an answer.
    Dictionary({"//Dodatkowo wyuczone", "//Na koniec ogólne"});
    state.pendingKey.clear();
    Input("a=b?");
    Deliver(dialogue, turn);
    EXPECT_EQ(tables.dictList.Get(tables.sections.learned), "a b?=");
    // The pending key keeps the question as it was typed. StorePendingKey then recognises "a b?"
    // as its stored form and adds nothing, which leaves three lines.
    EXPECT_EQ(state.pendingKey, "a=b?");
    StorePendingKey(dialogue);
    EXPECT_EQ(tables.dictList.Count(), 3);
}

TEST_F(DeliveryTest, DefinitionKeyGoesAboveItsMarkerOrToTheEndWithoutIt) {
    InsertDefinitionKey(tables, "ko=");
    EXPECT_THAT(tables.dictList.Lines(),
                ElementsAre("//Baza glowna", "co robisz?=nic;", "//Dodatkowo wyuczone", "ko=", "//Na koniec ogólne"));

    Dictionary({"//Baza glowna", "co robisz?=nic;"});
    // -1 means that the dictionary has no end marker. It is asserted first, so the check below
    // really covers the case where the key is appended.
    ASSERT_EQ(tables.sections.generalEnd, -1);
    InsertDefinitionKey(tables, "ko=");
    EXPECT_THAT(tables.dictList.Lines(), ElementsAre("//Baza glowna", "co robisz?=nic;", "ko="));
}

}  // namespace
}  // namespace tobrin
