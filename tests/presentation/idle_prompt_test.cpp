/*
 * Covers what the character does when the user is idle, clicks on it or changes its check boxes.
 * Scripted draws make the choice of prompt predictable, and TestHost records what reaches the
 * transcript, the messenger and the character.
 */
#include "presentation/idle_prompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/test_host.h"

namespace tobrin {
namespace {

using test::ScriptedRandom;
using test::TestHost;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(IdlePrompt, SaysThePromptOfTheDrawAndAsksForAttention) {
    // The order matters, because the position in this list is the draw that must select the
    // prompt.
    const std::vector<std::string> prompts = {
        "jesteś?", "żyjesz?", "napisz coś ciekawego", "jesteś tam jeszcze?", "czemu nic nie piszesz?", "??"};
    for (int draw = 0; draw < 6; ++draw) {
        TestHost host;
        // Adding 42 leaves the remainder by six unchanged but puts the draw outside the list, so
        // the test fails unless the draw is reduced. For example, 44 % 6 is 2, which gives "napisz
        // coś ciekawego".
        ScriptedRandom random{draw + 6 * 7};
        const bool shown = true;
        IdlePrompt(host.Devices(random, shown));
        EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: " + prompts[static_cast<std::size_t>(draw)]));
        // Only the last call is compared, so calls made before the attention gesture are left open
        // here.
        EXPECT_EQ(host.character.Calls().back(), "Play GetAttention");
    }
}

TEST(IdlePrompt, HiddenCharacterGetsNoAttentionButThePromptIsSent) {
    TestHost host;
    // With the session open the prompt must go out even though the character is hidden, and
    // without the "Tobrin: " prefix that the transcript line has.
    host.messenger.open = true;
    ScriptedRandom random{5};
    const bool shown = false;
    IdlePrompt(host.Devices(random, shown));
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: ??"));
    EXPECT_THAT(host.messenger.sent, ElementsAre("??"));
    EXPECT_THAT(host.character.Calls(), ::testing::Not(Contains("Play GetAttention")));
}

TEST(IdlePrompt, NothingWhenKeepTalkingIsOff) {
    TestHost host;
    host.settings.keepTalking = false;
    ScriptedRandom random{0};
    const bool shown = true;
    IdlePrompt(host.Devices(random, shown));
    EXPECT_THAT(host.transcript.lines.Lines(), IsEmpty());
    // The scripted draw is still queued, which shows that the setting is checked before any random
    // number is taken.
    EXPECT_FALSE(random.Exhausted());
}

// All three alternatives go out in a single Speak call, joined by "|", and no draw is scripted for
// choosing among them. The text is spoken although speech is off and shown is false; with speech
// off, a second engine call comes before Speak.
TEST(CharacterClicked, SpeaksTheThreeAlternativesWithoutATranscriptLine) {
    TestHost host;
    host.settings.speech = false;
    ScriptedRandom random;
    const bool shown = false;
    CharacterClicked(host.Devices(random, shown));
    EXPECT_THAT(host.character.Calls(),
                ElementsAre(std::string("SetTTSEngineID ") + kDefaultTtsEngine, "SetTTSEngineID ",
                            "Speak hej uważaj z tym kursorem|gdzie mnie macasz? :P|hej to łaskocze!!"));
    EXPECT_THAT(host.transcript.lines.Lines(), IsEmpty());
}

TEST(CheckBoxes, ShowCharacterAndSoundsFollowTheBoxes) {
    TestHost host;
    bool shown = true;
    ShowCharacterClicked(false, &host.character, shown);
    EXPECT_FALSE(shown);
    ShowCharacterClicked(true, &host.character, shown);
    EXPECT_TRUE(shown);
    PlaySoundClicked(true, &host.character);
    // The "false" after Hide and Show is an argument of the call, not the new visibility, as it is
    // the same for both.
    EXPECT_THAT(host.character.Calls(), ElementsAre("Hide false", "Show false", "SetSoundEffectsOn true"));
}

}  // namespace
}  // namespace tobrin
