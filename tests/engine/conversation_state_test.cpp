/*
 * Pins the two sets of starting values: those a new state has and those SetShowValues puts in when
 * the character appears. The engine's first answers depend on them, including the placeholder
 * texts.
 */
#include "engine/conversation_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tobrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ConversationState, LoadValuesAreZeroExceptForgetPendingKey) {
    const ConversationState state;
    EXPECT_TRUE(state.forgetPendingKey);
    EXPECT_FALSE(state.characterShown || state.nameKnown || state.awaitingName || state.botAsking);
    EXPECT_EQ(state.userName, "");
    EXPECT_EQ(state.lastQuestion, "");
    EXPECT_EQ(state.themeAnswerIndex, 0);
    EXPECT_THAT(state.recalledInputs, IsEmpty());
}

TEST(ConversationState, ShowValuesStartTheConversation) {
    // The fields are first given values that differ from the expected ones, so the checks show
    // that SetShowValues really resets them and does not merely find them untouched.
    ConversationState state;
    state.mood = 12;
    state.greeted = true;
    state.pendingKey = "x";
    state.rotationCounter = 3;
    state.SetShowValues();
    EXPECT_EQ(state.mood, 0);
    EXPECT_FALSE(state.greeted);
    EXPECT_TRUE(state.characterShown);
    EXPECT_EQ(state.pendingKey, "");
    EXPECT_EQ(state.rotationCounter, 0);
    EXPECT_EQ(state.userName, "...hmm nie podales mi swojego imienia");
    EXPECT_EQ(state.lastQuestion, "...");
    EXPECT_THAT(state.recalledInputs, ElementsAre("..."));
    // Only the show values change: the rest keeps its value.
    EXPECT_TRUE(state.forgetPendingKey);
}

}  // namespace
}  // namespace tobrin
