// The bridge's steps over a scripted library: what the window sees, what the library is
// asked, and what goes to the progress output, in order.

#include "messenger/messenger_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <sstream>

#include "support/recording_messenger_window.h"
#include "support/scripted_random.h"
#include "text/tobrin_error.h"

namespace tobrin::messenger {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the scripted session was asked, kept after the bridge has released it.
struct SessionScript {
    // Holds the login steps still to be played; each call of AdvanceLogin uses up one.
    std::deque<GaduSession::LoginStep> loginSteps;  // then Connected
    // A standing answer, not used up by asking.
    bool ready = true;
    // An entry without a value plays a lost connection, which differs from an empty queue.
    std::deque<std::optional<GaduEvent>> events;  // then Other events
    bool sendSucceeds = true;
    // Outgoing requests and the release of the session, in order. Login steps and readiness checks
    // leave no entry, and reads are counted in watches instead.
    std::vector<std::string> calls;
    int watches = 0;
};

// Plays a script that it shares with the library. The bridge owns and destroys the session, so the
// shared script is what lets a test read the calls afterwards.
class ScriptedSession : public GaduSession {
public:
    explicit ScriptedSession(std::shared_ptr<SessionScript> script) : s_(std::move(script)) {}
    // Recorded on destruction, so its place in the list shows when the bridge let the session go,
    // for example after "logoff".
    ~ScriptedSession() override { s_->calls.push_back("free"); }

    LoginStep AdvanceLogin(int) override {
        if (s_->loginSteps.empty()) return LoginStep::Connected;
        const LoginStep step = s_->loginSteps.front();
        s_->loginSteps.pop_front();
        return step;
    }
    // The 7 is not an opened descriptor; it serves to show that the bridge hands on what the
    // session says.
    SocketWait Wait() const override { return SocketWait{7, true, false}; }
    bool Ready() override { return s_->ready; }
    std::optional<GaduEvent> Watch() override {
        // Counted before the queue is looked at, so a read that finds no scripted event counts
        // too.
        ++s_->watches;
        if (s_->events.empty()) return GaduEvent{};
        std::optional<GaduEvent> event = s_->events.front();
        s_->events.pop_front();
        return event;
    }
    void NotifyEmptyList() override { s_->calls.push_back("notify"); }
    // The call is recorded even when the script makes it fail, so a test can see the attempt.
    bool Send(std::uint32_t recipient, const std::string& text) override {
        s_->calls.push_back("send " + std::to_string(recipient) + " " + text);
        return s_->sendSucceeds;
    }
    void Ping() override { s_->calls.push_back("ping"); }
    void Logoff() override { s_->calls.push_back("logoff"); }

private:
    std::shared_ptr<SessionScript> s_;
};

class ScriptedLibrary : public GaduLibrary {
public:
    std::unique_ptr<GaduSession> StartLogin(const LoginRecord& record) override {
        // Recorded before the failure check, so the size of records counts attempts and not
        // sessions.
        records.push_back(record);
        if (startFails) return nullptr;
        // Each login plays its own copy. What one session uses up is there again for the next, and
        // a change to nextScript doesn't reach a session already started.
        script = std::make_shared<SessionScript>(nextScript);
        return std::make_unique<ScriptedSession>(script);
    }
    int ErrorNumber() const override { return error; }

    bool startFails = false;
    int error = 0;
    SessionScript nextScript;
    std::shared_ptr<SessionScript> script;  // of the latest login
    std::vector<LoginRecord> records;
};

GaduEvent Message(std::uint32_t sender, const std::string& text) {
    return GaduEvent{GaduEvent::Type::Message, sender, text};
}

// Expected texts are built with strerror, so the tests don't depend on the platform's wording.
std::string Error(int number) {
    return std::strerror(number);
}

class BridgeTest : public ::testing::Test {
protected:
    // Built at the first call, so a test can still change the options before it. Later calls
    // return the same bridge.
    MessengerBridge& Bridge() {
        if (!bridge_) {
            // The clock stands still unless a test moves it, so a login with pending steps can't
            // run into its deadline by chance.
            options.now = [this] { return now; };
            bridge_ = std::make_unique<MessengerBridge>(library, window, random, progress, options);
        }
        return *bridge_;
    }
    /// Logs in and forgets what the login did.
    void Connected() {
        Bridge().ButtonClick();
        ASSERT_TRUE(Bridge().IsOpen());
        window.log.clear();
        library.script->calls.clear();
        progress.str("");
    }

    ScriptedLibrary library;
    test::RecordingMessengerWindow window;
    test::ScriptedRandom random;
    std::ostringstream progress;
    BridgeOptions options;
    std::chrono::steady_clock::time_point now{};

private:
    // Declared last, so it is destroyed before the library, the window and the output it uses.
    // Tests reach it through Bridge().
    std::unique_ptr<MessengerBridge> bridge_;
};

TEST(LoginStatusTest, EveryItemWithAndWithoutDescription) {
    struct Case {
        int index;
        int plain;
        int described;
    };
    // Items 0 and 2 share their numbers. The indexes on either side of the range 0 to 3 give 0,
    // with a description or without.
    const Case cases[] = {
        {0, 2, 4}, {1, 3, 5}, {2, 2, 4}, {3, 1, 21}, {-1, 0, 0}, {4, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginStatus(c.index, false), c.plain) << c.index;
        EXPECT_EQ(LoginStatus(c.index, true), c.described) << c.index;
    }
}

TEST(LoginRecordTest, DescriptionDecidesTheColumnAndTheField) {
    struct Case {
        int index;
        std::string description;
        int status;
        // No value means that no description is sent; an empty field in the window turns into that
        // and not into an empty text.
        std::optional<std::string> sent;
    };
    // The blank in the second case counts as a description. With index -1 the status is 0, but
    // "opis" is still put in the record: the two are decided separately.
    const Case cases[] = {
        {0, "", 2, std::nullopt}, {0, " ", 4, " "},        {1, "zaraz", 5, "zaraz"},
        {3, "", 1, std::nullopt}, {-1, "opis", 0, "opis"}, {-1, "", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        test::RecordingMessengerWindow window;
        window.number = "4321";
        window.statusIndex = c.index;
        window.description = c.description;
        const LoginRecord record = BuildLoginRecord(window, ServerAddress{0x7f000001, 8074});
        EXPECT_EQ(record.uin, 4321);
        EXPECT_EQ(record.password, "tajne haslo");
        EXPECT_EQ(record.status, c.status) << c.index << " \"" << c.description << '"';
        EXPECT_EQ(record.description, c.sent) << c.index << " \"" << c.description << '"';
        EXPECT_EQ(record.server, (ServerAddress{0x7f000001, 8074}));
    }
}

TEST(LoginRecordTest, NumberThatIsNoneIsAnError) {
    // An empty field, digits followed by a letter, which must not pass as 12, and a number too
    // large for 32 bits.
    for (const char* number : {"", "12a", "99999999999"}) {
        test::RecordingMessengerWindow window;
        window.number = number;
        EXPECT_THROW(BuildLoginRecord(window, std::nullopt), TobrinError) << number;
    }
}

TEST_F(BridgeTest, ConnectRunsItsStepsInOrder) {
    window.statusIndex = 1;
    window.description = "zaraz";
    Bridge().ButtonClick();
    EXPECT_TRUE(Bridge().IsOpen());
    // The window takes on its connected look before the login is tried, so a failure has to undo
    // it. The busy cursor spans the login itself.
    EXPECT_THAT(window.log, ElementsAre("caption Rozłącz z gg", "keep-alive on", "hide", "shown false", "cursor busy",
                                        "cursor arrow"));
    EXPECT_EQ(progress.str(), "Polaczono\n");
    EXPECT_THAT(library.script->calls, ElementsAre("notify"));
    ASSERT_EQ(library.records.size(), 1u);
    EXPECT_EQ(library.records[0].status, 5);
    EXPECT_EQ(library.records[0].description, "zaraz");
    // With no server in the options the record carries none, and the choice is left to the
    // library.
    EXPECT_EQ(library.records[0].server, std::nullopt);
}

TEST_F(BridgeTest, FailedLoginShowsTheBoxAndLooksDisconnectedAgain) {
    struct Case {
        const char* name;
        bool startFails;
        int error;
    };
    // In the first case a session starts and fails at its second step; in the second the library
    // returns no session at all. The window must see the same in both.
    for (const Case c : {Case{"refused", false, EACCES}, Case{"no server", true, ECONNREFUSED}}) {
        ScriptedLibrary lib;
        lib.startFails = c.startFails;
        lib.error = c.error;
        lib.nextScript.loginSteps = {GaduSession::LoginStep::Pending, GaduSession::LoginStep::Failed};
        test::RecordingMessengerWindow win;
        std::ostringstream out;
        MessengerBridge bridge(lib, win, random, out);
        bridge.ButtonClick();
        EXPECT_FALSE(bridge.IsOpen()) << c.name;
        EXPECT_EQ(out.str(), "Nie udalo sie polaczyc z serwerem: " + Error(c.error) + "\n") << c.name;
        // The box comes while the cursor is still busy, and the window is restored after it:
        // caption, keep-alive, then shown.
        EXPECT_THAT(win.log,
                    ElementsAre("caption Rozłącz z gg", "keep-alive on", "hide", "shown false", "cursor busy",
                                "box blad: Nie udalo sie polaczyc z serwerem gg \n sprawdź czy poprawnie zostal "
                                "wprowadzony numer i haslo",
                                "cursor arrow", "caption Połącz z gg", "keep-alive off", "shown true", "show"))
            << c.name;
        // When the start fails there is no script, as no session existed. A login that failed is
        // released without a logoff.
        if (lib.script) {
            EXPECT_THAT(lib.script->calls, ElementsAre("free")) << c.name;
        }
        // The next click logs in again.
        lib.startFails = false;
        // Emptied, so that the next session connects at its first step.
        lib.nextScript.loginSteps.clear();
        bridge.ButtonClick();
        EXPECT_TRUE(bridge.IsOpen()) << c.name;
        // One record for each click, the failed start included.
        EXPECT_EQ(lib.records.size(), 2u) << c.name;
    }
}

TEST_F(BridgeTest, LoginKeepsTheHostGoingAndIgnoresItsTicksAndClicks) {
    library.nextScript.loginSteps = {GaduSession::LoginStep::Pending, GaduSession::LoginStep::Pending,
                                     GaduSession::LoginStep::Pending};
    // Runs at each turn of the host's events within the login, where timers and clicks can reach
    // the bridge again. They must neither start a second login nor read from the session.
    window.whileLoggingIn = [this] {
        EXPECT_TRUE(Bridge().LoggingIn());
        Bridge().ButtonClick();
        Bridge().PumpTick();
        Bridge().PingTick();
        EXPECT_FALSE(Bridge().IsOpen());
        return true;
    };
    Bridge().ButtonClick();
    // One turn for each of the three pending steps; the fourth step finds the queue empty and
    // connects.
    EXPECT_EQ(window.processed, 3);
    EXPECT_TRUE(Bridge().IsOpen());
    EXPECT_FALSE(Bridge().LoggingIn());
    EXPECT_EQ(library.records.size(), 1u);
    EXPECT_THAT(library.script->calls, ElementsAre("notify"));
    EXPECT_EQ(library.script->watches, 0);
}

TEST_F(BridgeTest, LoginThatNeverEndsFailsAtTheDeadline) {
    // Far more pending steps than the 15 turns until the deadline, so the script can't end the
    // login first.
    library.nextScript.loginSteps.assign(1000, GaduSession::LoginStep::Pending);
    window.whileLoggingIn = [this] {
        now += std::chrono::seconds(1);
        return true;
    };
    Bridge().ButtonClick();
    EXPECT_FALSE(Bridge().IsOpen());
    EXPECT_EQ(window.processed, 15);  // the first wait after the 15th second ends it
    EXPECT_EQ(progress.str(), "Nie udalo sie polaczyc z serwerem: " + Error(ETIMEDOUT) + "\n");
    EXPECT_EQ(window.log.back(), "show");
    // The unfinished session is released, without a logoff.
    EXPECT_THAT(library.script->calls, ElementsAre("free"));
}

TEST_F(BridgeTest, HostGivingUpEndsTheLoginAsAFailure) {
    library.nextScript.loginSteps.assign(10, GaduSession::LoginStep::Pending);
    // False from the host ends the wait at once, so a single turn is counted.
    window.whileLoggingIn = [] { return false; };
    Bridge().ButtonClick();
    EXPECT_FALSE(Bridge().IsOpen());
    EXPECT_EQ(window.processed, 1);
    // The library's error is 0 here, so the reason written comes from the bridge itself.
    EXPECT_EQ(progress.str(), "Nie udalo sie polaczyc z serwerem: " + Error(ECANCELED) + "\n");
}

TEST_F(BridgeTest, NumberThatIsNoneEndsTheClickDisconnected) {
    window.number = "";
    // The exception leaves ButtonClick, yet the window has been put back before the caller gets
    // it.
    EXPECT_THROW(Bridge().ButtonClick(), TobrinError);
    EXPECT_TRUE(library.records.empty());
    // There is no busy cursor and no box: the number is read before the login begins.
    EXPECT_THAT(window.log, ElementsAre("caption Rozłącz z gg", "keep-alive on", "hide", "shown false",
                                        "caption Połącz z gg", "keep-alive off", "shown true", "show"));
    EXPECT_EQ(progress.str(), "");
}

TEST_F(BridgeTest, GreetingGoesOutAfterTheLogin) {
    window.greeting = true;
    window.greetingNumber = "555";
    Bridge().ButtonClick();
    EXPECT_TRUE(Bridge().IsOpen());
    // The greeting goes to the number in the window, although no message has set a peer yet, and
    // follows the empty contact list.
    EXPECT_THAT(library.script->calls, ElementsAre("notify", "send 555 czesc"));
    EXPECT_EQ(progress.str(), "Polaczono\n");
}

TEST_F(BridgeTest, GreetingNotSentClosesTheSession) {
    window.greeting = true;
    window.greetingNumber = "555";
    library.error = EPIPE;
    library.nextScript.sendSucceeds = false;
    Bridge().ButtonClick();
    EXPECT_FALSE(Bridge().IsOpen());
    // The login had succeeded, so its line stands before that of the break.
    EXPECT_EQ(progress.str(), "Polaczono\nPolaczenie przerwane: " + Error(EPIPE) + "\n");
    // After a greeting that failed the session is released without a logoff, unlike after a break
    // found by a tick.
    EXPECT_THAT(library.script->calls, ElementsAre("notify", "send 555 czesc", "free"));
    EXPECT_EQ(window.log.back(), "show");
}

TEST_F(BridgeTest, GreetingAfterAFailedLoginReportsTheBreakToo) {
    window.greeting = true;
    library.startFails = true;
    library.error = EACCES;
    Bridge().ButtonClick();
    // The greeting is tried although no session exists. The library still reports EACCES, so the
    // ENOTCONN in the second line is set by the bridge.
    EXPECT_EQ(progress.str(), "Nie udalo sie polaczyc z serwerem: " + Error(EACCES) +
                                  "\nPolaczenie przerwane: " + Error(ENOTCONN) + "\n");
}

TEST_F(BridgeTest, DisconnectRunsItsStepsInOrder) {
    Connected();
    Bridge().ButtonClick();
    EXPECT_FALSE(Bridge().IsOpen());
    // The window is shown before the caption changes; after a failed login it is the other way
    // round.
    EXPECT_THAT(window.log, ElementsAre("shown true", "show", "caption Połącz z gg", "keep-alive off"));
    // The logoff has to come before the release, while there is still a session to send it.
    EXPECT_THAT(library.script->calls, ElementsAre("logoff", "free"));
    EXPECT_EQ(progress.str(), "");
}

TEST_F(BridgeTest, PumpTickTakesOneEventAndActsOnItsType) {
    struct Case {
        const char* name;
        bool ready;
        std::optional<GaduEvent> event;
        std::vector<int> draws;
        std::vector<std::string> log;
        std::string progress;
        std::uint32_t peer;
    };
    // The intervals fit length times draw plus 200: 10 * 37 + 200 = 570, 10 * 199 + 200 = 2190,
    // and 0 * 150 + 200 = 200 for the empty message. The interval is set before the text is handed
    // on.
    const Case cases[] = {
        {"not ready", false, std::nullopt, {}, {"repaint"}, "", 0},
        {"message",
         true,
         Message(77, "0123456789"),
         {37},
         {"interval 570", "input 0123456789", "respond 0123456789", "repaint"},
         "",
         77},
        {"longest wait",
         true,
         Message(78, "0123456789"),
         {199},
         {"interval 2190", "input 0123456789", "respond 0123456789", "repaint"},
         "",
         78},
        {"empty message", true, Message(79, ""), {150}, {"interval 200", "input ", "respond ", "repaint"}, "", 79},
        {"ack", true, GaduEvent{GaduEvent::Type::Ack, 0, ""}, {}, {"repaint"}, "Wyslano\n", 0},
        {"other", true, GaduEvent{GaduEvent::Type::Other, 0, ""}, {}, {"repaint"}, "", 0},
    };
    for (const Case& c : cases) {
        ScriptedLibrary lib;
        lib.nextScript.ready = c.ready;
        // A case without an event adds nothing to the queue; pushing the empty value would play a
        // lost connection.
        if (c.event) lib.nextScript.events.push_back(c.event);
        test::RecordingMessengerWindow win;
        test::ScriptedRandom draws;
        for (int d : c.draws) draws.Queue({d});
        std::ostringstream out;
        MessengerBridge bridge(lib, win, draws, out);
        bridge.ButtonClick();
        win.log.clear();
        out.str("");
        bridge.PumpTick();
        EXPECT_EQ(win.log, c.log) << c.name;
        EXPECT_EQ(out.str(), c.progress) << c.name;
        EXPECT_EQ(bridge.PeerNumber(), c.peer) << c.name;
        // A session that isn't ready must not be read at all, since a read could block; otherwise
        // a tick reads once.
        EXPECT_EQ(lib.script->watches, c.ready ? 1 : 0) << c.name;
        EXPECT_TRUE(bridge.IsOpen()) << c.name;
    }
}

TEST_F(BridgeTest, TicksWithoutASessionDoNothing) {
    Bridge().PumpTick();
    Bridge().PingTick();
    EXPECT_THAT(window.log, IsEmpty());
    EXPECT_FALSE(Bridge().Send("x"));
    // The -1 tells a host that there is no socket to wait for.
    EXPECT_EQ(Bridge().Wait().fd, -1);
}

TEST_F(BridgeTest, EachReplyGoesToTheSenderOfItsMessage) {
    library.nextScript.events = {Message(11, "a"), Message(22, "b"), Message(11, "c")};
    // Replies from within the tick, so the peer must be set before the text is handed on. If it
    // were set later, "re b" would go to 11.
    window.onRespond = [this](const std::string& text) { Bridge().Send("re " + text); };
    Connected();
    // A tick takes one event, so three messages need three ticks.
    for (int i = 0; i < 3; ++i) Bridge().PumpTick();
    EXPECT_THAT(library.script->calls, ElementsAre("send 11 re a", "send 22 re b", "send 11 re c"));
}

TEST_F(BridgeTest, BrokenConnectionNoticeOnceThenDisconnected) {
    // The empty value from Watch is how the session reports that the connection is gone.
    library.nextScript.events = {std::nullopt};
    library.error = ECONNRESET;
    Connected();
    int ticksDuringNotice = 0;
    window.whileOpen = [&] {
        // The session counts as closed before the notice opens, which is what turns the ticks
        // below into no-ops.
        EXPECT_FALSE(Bridge().IsOpen());
        for (int i = 0; i < 3; ++i) {
            Bridge().PumpTick();
            Bridge().PingTick();
            ++ticksDuringNotice;
        }
    };
    Bridge().PumpTick();
    // Three and not six: the notice was opened once.
    EXPECT_EQ(ticksDuringNotice, 3);
    EXPECT_FALSE(Bridge().IsOpen());
    EXPECT_EQ(progress.str(), "Polaczenie przerwane: " + Error(ECONNRESET) + "\n");
    EXPECT_THAT(window.log, ElementsAre("notice Polaczenie zostalo zerwane", "shown true", "show",
                                        "caption Połącz z gg", "keep-alive off"));
    // The logoff is still asked of the broken session before it is released.
    EXPECT_THAT(library.script->calls, ElementsAre("logoff", "free"));
    EXPECT_EQ(library.script->watches, 1);
}

TEST_F(BridgeTest, PingTickPingsTheOpenSession) {
    Connected();
    Bridge().PingTick();
    Bridge().PingTick();
    EXPECT_THAT(library.script->calls, ElementsAre("ping", "ping"));
    // Unlike a pump tick, a ping doesn't touch the window, not even for a repaint.
    EXPECT_THAT(window.log, IsEmpty());
}

TEST_F(BridgeTest, SendGoesToThePeerAndReportsFailure) {
    library.nextScript.events = {Message(33, "hej")};
    Connected();
    EXPECT_TRUE(Bridge().Send("przed"));  // to number 0, before any message
    Bridge().PumpTick();
    // Changes the script of the running session; nextScript was copied at the login and would have
    // no effect now.
    library.script->sendSucceeds = false;
    EXPECT_FALSE(Bridge().Send("po"));
    EXPECT_THAT(library.script->calls, ElementsAre("send 0 przed", "send 33 po"));
    // The session's descriptor is still given, so a failed reply doesn't close the session, as a
    // failed greeting does.
    EXPECT_EQ(Bridge().Wait().fd, 7);
}

}  // namespace
}  // namespace tobrin::messenger
