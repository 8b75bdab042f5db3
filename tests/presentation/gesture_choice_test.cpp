/*
 * Feeds chat lines to ChooseGesture and compares the recorded character calls and pauses with the
 * expected lists. Most lines sit in a table run by one parameterized test, each with its own
 * TestHost, so no calls carry over between cases. The magic show has a separate test because it
 * also opens a modal message. TextAfterSpeaker is checked directly as well, since the rules for
 * the start of a line depend on what it leaves.
 */
#include "presentation/gesture_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace tobrin {
namespace {

using test::TestHost;
using ::testing::ElementsAreArray;

// An empty list means that nothing of that kind may be recorded. Calls and pauses are kept apart,
// so a case fixes the order within each list but not how pauses fall between calls.
struct GestureCase {
    const char* line;
    std::vector<std::string> calls;
    std::vector<int> pauses;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// GestureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class GestureChoiceTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureChoiceTest, PlaysTheAnimationsTheLineCallsFor) {
    TestHost host;
    ChooseGesture(GetParam().line, host.character, host.pauser, host.modal);
    EXPECT_THAT(host.character.Calls(), ElementsAreArray(GetParam().calls)) << GetParam().line;
    EXPECT_THAT(host.pauser.pauses, ElementsAreArray(GetParam().pauses)) << GetParam().line;
}

// One line may trigger several rules: ":)" and ":D" each add a "Play Pleased". Other rules shut
// each other out: "hehe :*" gives only the ":*" sequence, and "tak :*" only "Play Acknowledge".
// Matching is case-sensitive, so ":p HAH" plays nothing. In "noł" the letter after "no" is not
// ASCII but must still count as part of the word, while the "!" in "tak!" ends it.
INSTANTIATE_TEST_SUITE_P(
    Lines, GestureChoiceTest,
    ::testing::Values(GestureCase{"Tobrin: witaj :) :D", {"Play Pleased", "Play Pleased"}, {}},
                      GestureCase{"Ty: jestes tam? :(", {"Play Sad", "Play LookLeft"}, {}},
                      GestureCase{"Tobrin: ^_^ :/ :P", {"Play Pleased", "Play Sad", "Play LookLeft"}, {}},
                      // ":*" is tried before "hah"/"heh".
                      GestureCase{"Tobrin: hehe :*",
                                  {"Play LookDown", "Play Pleased", "Play Uncertain", "Play Pleased", "Stop"},
                                  {3000, 3000, 3000, 1000}},
                      GestureCase{"Tobrin: hahaha", {"Play Pleased"}, {3000}},
                      GestureCase{"Tobrin: ja umiem czarowac", {"Play DoMagic1"}, {}},
                      GestureCase{"Tobrin: przyszlosc jest jasna", {"Play Search"}, {}},
                      GestureCase{"Tobrin: ty kto?", {"Play GestureDown"}, {}}, GestureCase{"Tobrin: ty", {}, {}},
                      GestureCase{"Tobrin: to pa pap", {"Play Wave"}, {}},
                      GestureCase{"Tobrin: hmm...", {"Play Think"}, {}}, GestureCase{"Tobrin: hmm.", {}, {}},
                      GestureCase{"", {}, {}}, GestureCase{"Tobrin: :p HAH", {}, {}},
                      // The line-start rules look at the text after the speaker.
                      GestureCase{"Tobrin: tak :*", {"Play Acknowledge"}, {}},
                      GestureCase{"Ty: no to pa pap", {"Play Acknowledge"}, {}},
                      GestureCase{"Tobrin: aha rozumiem...", {"Play Acknowledge"}, {}},
                      GestureCase{"Tobrin: nie wiem...", {"Play Decline"}, {}},
                      GestureCase{"Tobrin: hah nie", {"Play Pleased"}, {3000}}, GestureCase{"Tobrin: a tak", {}, {}},
                      GestureCase{"tak bez mowcy", {"Play Acknowledge"}, {}},
                      // Whole first words only.
                      GestureCase{"Tobrin: tak!", {"Play Acknowledge"}, {}},
                      GestureCase{"Tobrin: nowy dzien", {}, {}}, GestureCase{"Tobrin: niebo", {}, {}},
                      GestureCase{"Tobrin: takie tam", {}, {}}, GestureCase{"Tobrin: ahaaa", {}, {}},
                      GestureCase{"Tobrin: noł", {}, {}}));

TEST(GestureChoice, MagicShowOpensTheBoxAndTriesNoOtherRule) {
    TestHost host;
    // The ":)" is there on purpose: if later rules still ran, a "Play Pleased" would follow "Play
    // Greet" and the exact match would fail.
    ChooseGesture("Tobrin: <puff> :)", host.character, host.pauser, host.modal);
    EXPECT_THAT(host.character.Calls(), ElementsAreArray({"Play DoMagic1", "Play Greet"}));
    EXPECT_THAT(host.pauser.pauses, ElementsAreArray({6000, 3000, 5000}));
    EXPECT_THAT(host.modal.messages, ElementsAreArray({"Zaczarowane okienko Tobrina :D"}));
}

TEST(GestureChoice, TextAfterSpeakerDropsThePrefixAndOneBlank) {
    EXPECT_EQ(TextAfterSpeaker("Tobrin: tak"), "tak");
    // Of the two blanks after the colon only one is dropped, so " dwa" keeps the other. The blank
    // is optional, as "123:x" shows, and a line without a colon comes back whole.
    EXPECT_EQ(TextAfterSpeaker("Ty:  dwa"), " dwa");
    EXPECT_EQ(TextAfterSpeaker("123:x"), "x");
    EXPECT_EQ(TextAfterSpeaker("bez"), "bez");
    EXPECT_EQ(TextAfterSpeaker(""), "");
}

}  // namespace
}  // namespace tobrin
