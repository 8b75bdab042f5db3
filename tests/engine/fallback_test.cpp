/*
 * Checks the replies Fallback gives when it is called with a line that found no answer. While the
 * bot is asking, the user gets an acknowledgement; otherwise the first draw decides between small
 * talk (0) and saying an earlier line back (1), and a later draw picks the words. Each path treats
 * pendingKey and recalledInputs in its own way, which the tests read from the shared state.
 */
#include "engine/fallback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/stage_fixture.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;

class FallbackTest : public test::StageFixture {
protected:
    // Two network keys without successors, so a thought cannot walk beyond its starting key.
    FallbackTest() {
        tables.genKeys = StringList({"x", "ala ma"});
        tables.genAnswers = StringList({"", ""});
        state.recalledInputs = {"..."};
    }
};

TEST_F(FallbackTest, UserAnsweringTheBotGetsAnAcknowledgement) {
    state.botAsking = true;
    state.expectDefinition = true;
    random.Queue({10});  // 10 mod 9 = 1
    Fallback(dialogue, "lubie koty");
    EXPECT_THAT(Said(), ElementsAre("Tobrin: rozumiem"));
    EXPECT_FALSE(state.expectDefinition);
    EXPECT_TRUE(state.fallbackSeen);
    EXPECT_FALSE(state.forgetPendingKey);
    // An acknowledged line is not stored for recall, unlike the line in the recall test below.
    EXPECT_THAT(state.recalledInputs, ElementsAre("..."));
}

TEST_F(FallbackTest, SmallTalkQuotesTheInputInTwoOfItsLines) {
    state.pendingKey = "stary";
    random.Queue({0, 28});
    Fallback(dialogue, "lubie koty");
    random.Queue({0, 31});
    Fallback(dialogue, "lubie koty");
    EXPECT_THAT(Said(), ElementsAre("Tobrin: mowisz ze: lubie koty dla czego?", "Tobrin: nie wierze ze lubie koty ?"));
    // Small talk clears the old pending key.
    EXPECT_EQ(state.pendingKey, "");
}

TEST_F(FallbackTest, RecallSaysAnEarlierLineBackAndKeepsItPending) {
    state.recalledInputs = {"...", "mam psa"};
    // The first 1 chooses recall, the second picks the entry: 1 mod 2 = 1, "mam psa". The new
    // input is added only after the pick, so it cannot be said straight back.
    random.Queue({1, 1});
    Fallback(dialogue, "lubie koty");
    EXPECT_THAT(Said(), ElementsAre("Tobrin: mam psa"));
    EXPECT_EQ(state.pendingKey, "mam psa");
    EXPECT_THAT(state.recalledInputs, ElementsAre("...", "mam psa", "lubie koty"));
}

TEST_F(FallbackTest, RecallWithNothingToRecallSaysSpoko) {
    state.recalledInputs.clear();
    state.pendingKey = "zostaje";
    // One draw is enough: with an empty list there is no entry to pick, and the pending key stays.
    random.Queue({1});
    Fallback(dialogue, "lubie koty");
    EXPECT_THAT(Said(), ElementsAre("Tobrin: spoko"));
    EXPECT_EQ(state.pendingKey, "zostaje");
}

TEST_F(FallbackTest, ThoughtFollowsTheReply) {
    // Counts from 0, so 1 starts the thought at "ala ma".
    state.thoughtStart = 1;
    random.Queue({0, 24, 0});  // small talk "aha"; the thought key without successors, itself
    Fallback(dialogue, "lubie koty");
    EXPECT_THAT(Said(), ElementsAre("Tobrin: aha", "Tobrin: ala ma"));
    EXPECT_TRUE(random.Exhausted());
}

}  // namespace
}  // namespace tobrin
