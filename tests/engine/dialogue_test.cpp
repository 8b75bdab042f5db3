/*
 * Checks the order in which Dialogue runs events and where its output ends up. RunOrHold runs a
 * callback at once when none is running, otherwise holds it, and the outermost call works through
 * the held ones before it returns or rethrows. The output calls are followed into the recorders of
 * the test host, some of them depending on flags in the shared state.
 */
#include "engine/dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scripted_random.h"
#include "support/test_host.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DialogueTest : public ::testing::Test {
protected:
    KnowledgeTables tables;
    test::ScriptedRandom random;
    ConversationState state{tables, random};  // before the dialogue, which binds them
    test::TestHost host;
    Dialogue dialogue{state, host.host};
};

TEST_F(DialogueTest, EventsArrivingDuringAnEventRunAfterItInOrder) {
    std::vector<std::string> order;
    dialogue.RunOrHold([&] {
        order.push_back("outer start");
        dialogue.RunOrHold([&] {
            order.push_back("first held");
            // Held while "first held" runs, so it joins the queue behind "second held", which was
            // already waiting, and comes out last.
            dialogue.RunOrHold([&] { order.push_back("held by a held one"); });
        });
        dialogue.RunOrHold([&] { order.push_back("second held"); });
        order.push_back("outer end");
    });
    EXPECT_THAT(order, ElementsAre("outer start", "outer end", "first held", "second held", "held by a held one"));
    EXPECT_FALSE(dialogue.EventRunning());
}

TEST_F(DialogueTest, AnErrorIsRethrownAfterTheHeldEventsHaveRun) {
    bool heldRan = false;
    EXPECT_THROW(dialogue.RunOrHold([&] {
        dialogue.RunOrHold([&] { heldRan = true; });
        // Thrown with one event already held: that event still runs before the caller sees the
        // error, and the running flag is cleared.
        throw TobrinError("indeks listy poza zakresem");
    }),
                 TobrinError);
    EXPECT_TRUE(heldRan);
    EXPECT_FALSE(dialogue.EventRunning());
    // The next event runs normally.
    bool next = false;
    dialogue.RunOrHold([&] { next = true; });
    EXPECT_TRUE(next);
}

TEST_F(DialogueTest, AnimationsAndThoughtsOnlyWhileTheCharacterIsShown) {
    state.characterShown = false;
    dialogue.Play("Greet");
    dialogue.Think("hmm");
    EXPECT_THAT(host.character.Calls(), IsEmpty());
    state.characterShown = true;
    dialogue.Play("Greet");
    dialogue.Think("hmm");
    EXPECT_THAT(host.character.Calls(), ElementsAre("Play Greet", "Think hmm"));
}

TEST_F(DialogueTest, SayNoteAndSeparatorFormTheBotLines) {
    host.messenger.open = true;
    dialogue.Say("hej");
    dialogue.Note("mysl");
    dialogue.Separator();
    EXPECT_THAT(host.transcript.lines.Lines(), ElementsAre("Tobrin: hej", "Tobrin: mysl", ""));
    // The note reaches the transcript but not the messenger, while the separator sends an empty
    // message there.
    EXPECT_THAT(host.messenger.sent, ElementsAre("hej", ""));
}

}  // namespace
}  // namespace tobrin
