/*
 * Drives TalkNumbers directly on empty knowledge tables, so the outcome depends on the words, the
 * counter and the host alone. Talk stores the words in the state and passes the line separately;
 * the tests then read the effects back from lastNumber, numberTalkCounter, the transcript and the
 * character's calls.
 */
#include "engine/number_talk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/test_host.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NumberTalkTest : public ::testing::Test {
protected:
    NumberTalkTest() {
        state.characterShown = true;
    }
    bool Talk(const std::string& w, std::vector<std::string> words) {
        state.inputWords = std::move(words);
        return TalkNumbers(dialogue, w);
    }
    KnowledgeTables tables;
    test::ScriptedRandom random;
    ConversationState state{tables, random};  // before the dialogue, which binds them
    test::TestHost host;
    Dialogue dialogue{state, host.host};
};

struct NumberCase {
    std::vector<std::string> words;
    bool answered;
    int number;
};

TEST_F(NumberTalkTest, ReadsTheFirstWordThatIsANumber) {
    // In the first case "mam" is passed over and "$ff" wins over the later "7". A "$", "x" or "0x"
    // marks hexadecimal, so "1a" without one is no number, and neither is 12345678901, which
    // doesn't fit in 32 bits.
    const std::vector<NumberCase> cases = {
        {{"mam", "$ff", "7"}, true, 255}, {{"x1f"}, true, 31},         {{"0x10"}, true, 16},
        {{"-5", "kotow"}, true, -5},      {{"x", "1a", ""}, false, 0}, {{"12345678901"}, false, 0},
        {{"", "abc"}, false, 0},
    };
    for (const auto& c : cases) {
        // Cleared before each case so that a number read by the previous one, such as -5, can't
        // pass for this one's result.
        state.lastNumber = 0;
        EXPECT_EQ(Talk("linia", c.words), c.answered) << c.words[0];
        EXPECT_EQ(state.lastNumber, c.number) << c.words[0];
    }
}

TEST_F(NumberTalkTest, AnswersFromTheRowOfTheNumberAndTheStepOfTheCounter) {
    state.numberTalkCounter = 1;  // the next answer uses column 2
    ASSERT_TRUE(Talk("-5", {"-5", ""}));
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: nie za dużo tego jest", ""));
    EXPECT_EQ(host.character.Calls().back(), "Play Explain");
    EXPECT_EQ(host.input.text, "");
    state.numberTalkCounter = 3;  // wraps to column 0
    ASSERT_TRUE(Talk("10", {"10", ""}));
    EXPECT_EQ(host.transcript.lines.Get(2), "Tobrin: moze sto piecdziesiat?");
    EXPECT_EQ(state.numberTalkCounter, 0);
}

TEST_F(NumberTalkTest, XdAloneIsPassedOnButReadAsThirteen) {
    EXPECT_FALSE(Talk("xd", {"xd", ""}));
    // "x" is the hexadecimal prefix and "d" the digit 13. The number is stored even though the
    // call returns false.
    EXPECT_EQ(state.lastNumber, 13);
    EXPECT_THAT(host.transcript.lines.Lines(), IsEmpty());
    EXPECT_EQ(state.numberTalkCounter, 0);
}

}  // namespace
}  // namespace tobrin
