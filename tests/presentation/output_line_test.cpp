/*
 * Sends single lines through OutputLine and checks each place they can reach: transcript,
 * character, messenger, pauser and progress output. The transcript gets the line with its speaker,
 * while the character and the messenger get only the text after it. The reply flag decides whether
 * a line is spoken and sent, and the shown flag whether the character speaks or gestures. The
 * fixture holds the devices, so a test changes settings, draws or flags first and then calls
 * Output.
 */
#include "presentation/output_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/test_host.h"

namespace tobrin {
namespace {

using test::ScriptedRandom;
using test::TestHost;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every test with a character and the default engine expects this call first, even when nothing is
// spoken or played afterwards.
const std::string kEngineCall = std::string("SetTTSEngineID ") + kDefaultTtsEngine;

class OutputLineTest : public ::testing::Test {
protected:
    void Output(const std::string& line, bool reply) { OutputLine(line, reply, host.Devices(random, shown)); }

    TestHost host;
    ScriptedRandom random;
    bool shown = true;
};

TEST_F(OutputLineTest, BotLineIsWrittenSpokenWithItsBlankAndSent) {
    host.messenger.open = true;
    Output("Tobrin: czesc", true);
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: czesc"));
    // The two blanks after "Speak" are intended: one belongs to the recorded call, the other is
    // the blank after the colon, which is spoken along. The messenger gets the text without it.
    EXPECT_THAT(host.character.Calls(), ElementsAre(kEngineCall, "Speak  czesc"));
    EXPECT_THAT(host.messenger.sent, ElementsAre("czesc"));
}

TEST_F(OutputLineTest, ShownOnlyLineIsGesturedButNeitherSpokenNorSent) {
    // The session is open, so the empty list of sent messages can only come from the false reply
    // flag.
    host.messenger.open = true;
    Output("Ty: hej :)", false);
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Ty: hej :)"));
    EXPECT_THAT(host.character.Calls(), ElementsAre(kEngineCall, "Play Pleased"));
    EXPECT_THAT(host.messenger.sent, IsEmpty());
}

TEST_F(OutputLineTest, SeparatorIsWrittenAndSentEmptyWithoutSpeechOrGesture) {
    host.messenger.open = true;
    host.settings.typingDelay = true;
    random.Queue({200});
    Output("", true);
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre(""));
    EXPECT_THAT(host.character.Calls(), ElementsAre(kEngineCall));
    EXPECT_THAT(host.messenger.sent, ElementsAre(""));
    // The message has length 0, so the draw of 200 gives 0 * 200 = 0. The pause is still made, and
    // the empty message is still sent.
    EXPECT_THAT(host.pauser.pauses, ElementsAre(0));
}

TEST_F(OutputLineTest, PlainLettersFoldOnlyTheTranscriptCopy) {
    host.settings.polishLetters = false;
    host.messenger.open = true;
    Output("Tobrin: źle ci?", true);
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: zle ci?"));
    // Speech and messenger keep "ź"; folding must therefore work on a copy and not on the line
    // itself.
    EXPECT_THAT(host.character.Calls(), ElementsAre(kEngineCall, "Speak  źle ci?"));
    EXPECT_THAT(host.messenger.sent, ElementsAre("źle ci?"));
}

TEST_F(OutputLineTest, SpeechOffStillSpeaksWithTheEmptyEngine) {
    host.settings.speech = false;
    host.settings.ttsEngine = "{X}";
    Output("Tobrin: hej", true);
    // The configured engine is set first and then replaced by an empty one. Turning speech off
    // changes the engine but does not skip Speak.
    EXPECT_THAT(host.character.Calls(), ElementsAre("SetTTSEngineID {X}", "SetTTSEngineID ", "Speak  hej"));
}

TEST_F(OutputLineTest, HiddenCharacterNeitherSpeaksNorGesturesButTheLineIsSent) {
    shown = false;
    host.messenger.open = true;
    // Both "pa pap" and ":)" could call for a gesture, so the engine call standing alone shows
    // that hiding suppresses them.
    Output("Tobrin: pa pap :)", true);
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: pa pap :)"));
    EXPECT_THAT(host.character.Calls(), ElementsAre(kEngineCall));
    EXPECT_THAT(host.messenger.sent, ElementsAre("pa pap :)"));
}

TEST_F(OutputLineTest, TypingDelayIsMessageLengthTimesOneDraw) {
    host.messenger.open = true;
    host.settings.typingDelay = true;
    random.Queue({249});
    Output("Tobrin: 12345678901234567890", true);
    // Only the 20 characters of the message count, giving 4980. Including "Tobrin: " would make it
    // 28 * 249 = 6972.
    EXPECT_THAT(host.pauser.pauses, ElementsAre(20 * 249));
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(OutputLineTest, NoDelayAndNoSendWithoutAnOpenSession) {
    // No draw is queued and the session is left unopened, so the delay setting alone must cause no
    // pause.
    host.settings.typingDelay = true;
    Output("Tobrin: hej", true);
    EXPECT_THAT(host.pauser.pauses, IsEmpty());
    EXPECT_THAT(host.messenger.sent, IsEmpty());
}

TEST_F(OutputLineTest, FailedSendIsReportedOnTheProgressOutputOnly) {
    host.messenger.open = true;
    host.messenger.sendSucceeds = false;
    Output("Tobrin: hej", true);
    EXPECT_EQ(host.progress.str(), "nie udalo sie wyslac\n");
    // The line is written once and stays in the transcript despite the failed send, with no error
    // line added there.
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: hej"));
}

TEST_F(OutputLineTest, WithoutACharacterTheLineIsOnlyWritten) {
    // The devices are listed by position, so the order must match the members of OutputDevices.
    // The null pointer takes the place of the character, which the Output helper would otherwise
    // supply.
    OutputDevices devices{host.transcript, host.settings, host.pauser, host.modal,   host.messenger,
                          nullptr,         random,        shown,       host.progress};
    OutputLine("Tobrin: hej :)", true, devices);
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: hej :)"));
    EXPECT_THAT(host.character.Calls(), IsEmpty());
}

}  // namespace
}  // namespace tobrin
