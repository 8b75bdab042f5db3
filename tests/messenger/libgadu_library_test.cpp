// The bridge over the real libgadu, logged in to a server of ours on 127.0.0.1.

#include "messenger/libgadu_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/dialogue.h"
#include "engine/reply_pipeline.h"
#include "engine/startup_shutdown.h"
#include "messenger/messenger_bridge.h"
#include "messenger/messenger_environment.h"
#include "support/gg_test_server.h"
#include "support/recording_messenger_window.h"
#include "support/scripted_random.h"
#include "support/sha1.h"
#include "support/temp_dir.h"
#include "support/test_knowledge.h"
#include "support/test_host.h"
#include "text/codepage.h"

namespace tobrin::messenger {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Seen = test::GgTestServer::Seen;
using namespace std::chrono_literals;

// This is a ceiling, not a delay: PumpUntil and SocketReadable return as soon as their condition
// holds, so a passing test doesn't spend it.
constexpr auto kLimit = 5s;  // what no step on loopback comes near

// A test calls Make, then usually Login, and then drives the bridge by hand. What the server sends
// is taken when a tick runs, so a test can stop between two ticks and look at the state there.
class LoopbackTest : public ::testing::Test {
protected:
    // May be called again within one test, and then replaces server, library and bridge. The
    // window, the progress output and the other options are kept, so options such as the clock
    // have to be set before the call.
    void Make(test::GgTestServer::Options serverOptions = {}) {
        bridge.reset();  // a session of an earlier case ends before its library
        server = std::make_unique<test::GgTestServer>(serverOptions);
        library = MakeLibgadu(&trace);
        // The address comes from the server just made, so after a second Make the new bridge logs
        // in to the new server.
        options.server = ParseServerAddress(server->Address());
        bridge = std::make_unique<MessengerBridge>(*library, window, random, progress, options);
    }
    // ButtonClick runs the whole login before it returns, which is why IsOpen can be checked at
    // once.
    void Login() {
        bridge->ButtonClick();
        ASSERT_TRUE(bridge->IsOpen()) << progress.str();
        // The open session proves the client's side only. Waiting for the empty contact list to
        // arrive lets a test start with the login exchange complete at the server too.
        ASSERT_TRUE(server->WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit));
    }
    /// Ticks the pump whenever the session's socket is ready until done holds.
    bool PumpUntil(const std::function<bool()>& done) {
        // The condition is tested before the clock, so one that already holds costs no tick, and
        // one met by the last tick still counts.
        const auto end = std::chrono::steady_clock::now() + kLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Asked again in every round, because a tick can change what the session waits for or
            // end it. Without a session the descriptor is -1 and the poll is skipped.
            const SocketWait wait = bridge->Wait();
            if (wait.fd >= 0) {
                pollfd target{wait.fd, static_cast<short>((wait.read ? POLLIN : 0) | (wait.write ? POLLOUT : 0)), 0};
                // The result is not looked at: the tick below runs after a timeout too. So an
                // event that the session holds is taken even when the socket stays silent, and the
                // deadline is checked again at least about every 50 ms.
                poll(&target, 1, 50);
            }
            bridge->PumpTick();
        }
        return true;
    }
    /// Waits until the session's socket has something to read.
    bool SocketReadable() {
        // Polls without ticking, so the caller decides exactly how many ticks follow. A hang-up
        // counts as well, since poll reports it unasked; a descriptor of -1 is ignored by poll and
        // ends in false after 5000 ms.
        pollfd target{bridge->Wait().fd, POLLIN, 0};
        return poll(&target, 1, static_cast<int>(std::chrono::milliseconds(kLimit).count())) == 1;
    }
    // Compares whole entries, not prefixes: "respond " matches the entry of an empty message and
    // no other.
    bool Logged(const std::string& entry) const {
        return std::find(window.log.begin(), window.log.end(), entry) != window.log.end();
    }

    // Members are destroyed in reverse order, so the bridge goes first, before the library,
    // window, random source and streams it was given. Keep it last.
    std::ostringstream trace;
    std::ostringstream progress;
    test::RecordingMessengerWindow window;
    test::ScriptedRandom random;
    BridgeOptions options;
    std::unique_ptr<test::GgTestServer> server;
    std::unique_ptr<GaduLibrary> library;
    std::unique_ptr<MessengerBridge> bridge;
};

TEST_F(LoopbackTest, LoginSendsTheStatusOfEveryItemWithAndWithoutDescription) {
    struct Case {
        int index;
        std::string description;
        std::uint32_t status;
    };
    // A single blank counts as a description: item 0 gives 4 with " " and 2 with "". Index -1
    // arrives as 2 although LoginStatus gives 0 for it, and its description still travels.
    const std::vector<Case> cases = {
        {0, "", 2},  {1, "", 3},     {2, "", 2},     {3, "", 1},      {-1, "", 2},
        {0, " ", 4}, {1, "opis", 5}, {2, "opis", 4}, {3, "opis", 21}, {-1, "opis", 2},
    };
    Make();
    // All ten cases share one bridge. The button toggles, so each case has to log off at its end
    // or the next Login would close the session instead of opening one.
    for (const Case& c : cases) {
        window.statusIndex = c.index;
        window.description = c.description;
        window.number = "1234";
        Login();
        const Seen seen = server->Snapshot();
        ASSERT_FALSE(seen.logins.empty());
        const test::GgTestServer::Login& login = seen.logins.back();
        EXPECT_TRUE(login.hashMatches);
        EXPECT_EQ(login.uin, 1234u);
        // Only the low byte is compared; higher bits that the library may set in the status are
        // left out.
        EXPECT_EQ(login.status & 0xff, c.status) << c.index << " \"" << c.description << '"';
        EXPECT_EQ(login.description, c.description) << c.index;
        bridge->ButtonClick();  // log off
        EXPECT_FALSE(bridge->IsOpen());
    }
    EXPECT_EQ(server->Snapshot().logins.size(), cases.size());
    std::string expected;
    for (std::size_t i = 0; i < cases.size(); ++i) expected += "Polaczono\n";
    // The exact match also shows that logging off writes nothing to the progress output.
    EXPECT_EQ(progress.str(), expected);
}

TEST_F(LoopbackTest, RefusedLoginEndsInTheFailurePath) {
    struct Case {
        const char* name;
        test::GgTestServer::Mode mode;
        std::string password;
    };
    // The first case sends the window's usual password to a server that refuses; the second sends
    // a wrong one to a server that would accept the right one. Both have to end alike.
    for (const Case& c : {Case{"refused", test::GgTestServer::Mode::Refuse, "tajne haslo"},
                          Case{"wrong password", test::GgTestServer::Mode::Accept, "zle haslo"}}) {
        // Make keeps the window and the progress output, so the entries of the previous case are
        // cleared here.
        window.log.clear();
        progress.str("");
        window.password = c.password;
        Make({.mode = c.mode});
        // Login is not used here, because it asserts that the session opens.
        bridge->ButtonClick();
        EXPECT_FALSE(bridge->IsOpen()) << c.name;
        EXPECT_THAT(progress.str(), StartsWith("Nie udalo sie polaczyc z serwerem: ")) << c.name;
        EXPECT_THAT(window.log, Contains(StartsWith("box blad: Nie udalo sie polaczyc z serwerem gg"))) << c.name;
        EXPECT_EQ(window.log.back(), "show") << c.name;
        // The server did receive a login, so the failure is its answer and not a connection that
        // was never made.
        EXPECT_EQ(server->Snapshot().logins.size(), 1u) << c.name;
    }
}

TEST_F(LoopbackTest, SilentServerEndsInTheFailurePathAtTheDeadline) {
    // The bridge's clock moves 5 s at every turn of the host's events, whatever the real time.
    std::chrono::steady_clock::time_point now{};
    // Set before Make, because the bridge is given the options when it is built.
    options.now = [&] { return now; };
    // Returning true tells the bridge to go on waiting; false would end the login as given up.
    window.whileLoggingIn = [&] {
        now += 5s;
        return true;
    };
    Make({.mode = test::GgTestServer::Mode::Silent});
    bridge->ButtonClick();
    EXPECT_FALSE(bridge->IsOpen());
    // The clock stands at 5, 10 and 15 s after the three turns, and the third reaches the
    // deadline.
    EXPECT_EQ(window.processed, 3);  // the host went on until the default deadline, 15 s
    EXPECT_EQ(progress.str(), "Nie udalo sie polaczyc z serwerem: " + std::string(std::strerror(ETIMEDOUT)) + "\n");
    EXPECT_EQ(window.log.back(), "show");
    // The connection itself was made, so the time ran out on the server's silence.
    EXPECT_EQ(server->Snapshot().connections, 1);
}

TEST_F(LoopbackTest, PolishLettersTravelAsUtf8BothWays) {
    Make();
    Login();
    // This file's literals are code page 1250, as the engine's; the wire is UTF-8.
    server->Deliver(77, Cp1250ToUtf8("zażółć gęślą jaźń"));
    // A new bridge has peer number 0; it becomes 77 when the message is taken, so this waits for
    // the tick that handled it.
    ASSERT_TRUE(PumpUntil([&] { return bridge->PeerNumber() == 77; }));
    EXPECT_TRUE(Logged("respond zażółć gęślą jaźń"));
    EXPECT_TRUE(bridge->Send("źle ci?"));
    // Send returning true doesn't mean the text has arrived, so the server's record is awaited
    // before it is indexed.
    ASSERT_TRUE(PumpUntil([&] { return !server->Snapshot().sent.empty(); }));
    // Send takes no number: the recipient is the sender of the message last taken.
    EXPECT_EQ(server->Snapshot().sent[0].recipient, 77u);
    EXPECT_EQ(server->Snapshot().sent[0].text, Cp1250ToUtf8("źle ci?"));
}

TEST_F(LoopbackTest, AcknowledgementWritesWyslano) {
    Make();
    Login();
    // The bridge itself passes number 0 on, as the scripted session in messenger_bridge_test.cpp
    // shows; the refusal comes from the session over the real library.
    EXPECT_FALSE(bridge->Send("hej"));  // no correspondent yet: number 0 is nobody
    server->Deliver(9, "x");
    ASSERT_TRUE(PumpUntil([&] { return bridge->PeerNumber() == 9; }));
    // Drops the line written by the login, so that the whole output can be compared below.
    progress.str("");
    ASSERT_TRUE(bridge->Send("hej"));
    ASSERT_TRUE(PumpUntil([&] { return progress.str() == "Wyslano\n"; })) << progress.str();
    EXPECT_TRUE(bridge->IsOpen());
}

TEST_F(LoopbackTest, AcknowledgementsSecondEventWaitsForTheNextTickOnTheSameSocket) {
    Make();
    Login();
    // Kept to show that holding an event doesn't make the session report another descriptor.
    const int loginFd = bridge->Wait().fd;
    server->Deliver(9, "x");
    ASSERT_TRUE(PumpUntil([&] { return bridge->PeerNumber() == 9; }));
    progress.str("");
    ASSERT_TRUE(bridge->Send("hej"));
    ASSERT_TRUE(SocketReadable());  // the server's acknowledgement
    // Exactly one tick: PumpUntil could take both events and hide the state between them.
    bridge->PumpTick();
    // The library makes two events of the acknowledgement. Nothing more comes on the
    // socket, so the session says that it holds the second: a host waiting for the socket
    // would otherwise wait until something else came.
    const SocketWait wait = bridge->Wait();
    EXPECT_TRUE(wait.held);
    EXPECT_EQ(wait.fd, loginFd);
    // The first of the two events writes nothing; "Wyslano" belongs to the second.
    EXPECT_EQ(progress.str(), "");
    bridge->PumpTick();
    EXPECT_EQ(progress.str(), "Wyslano\n");
    EXPECT_FALSE(bridge->Wait().held);
    // Then the session goes on on its own socket.
    server->Deliver(10, "dalej");
    ASSERT_TRUE(PumpUntil([&] { return bridge->PeerNumber() == 10; }));
    EXPECT_EQ(bridge->Wait().fd, loginFd);
    EXPECT_TRUE(bridge->IsOpen());
}

TEST_F(LoopbackTest, WhatIsSentWhileAnEventIsHeldReachesTheServer) {
    // Between the tick that takes an acknowledgement and the next one: an idle prompt or
    // the answer to a typed line, the keep-alive, the connect button.
    struct Case {
        const char* name;
        std::function<void(MessengerBridge&)> act;
        std::function<bool(const Seen&)> arrived;
    };
    // The message case expects two texts because "hej" was sent before it, so its own text is at
    // index 1.
    const Case cases[] = {
        {"message", [](MessengerBridge& b) { EXPECT_TRUE(b.Send("jesteś?")); },
         [](const Seen& s) { return s.sent.size() == 2 && s.sent[1].text == Cp1250ToUtf8("jesteś?"); }},
        {"ping", [](MessengerBridge& b) { b.PingTick(); }, [](const Seen& s) { return s.pings == 1; }},
        {"logoff", [](MessengerBridge& b) { b.ButtonClick(); }, [](const Seen& s) { return s.clientClosed; }},
    };
    for (const Case& c : cases) {
        // A new server starts its counts at zero and a new bridge has no peer, so neither the wait
        // for 9 nor the checks on arrival can be met by an earlier case.
        Make();
        Login();
        server->Deliver(9, "x");
        ASSERT_TRUE(PumpUntil([&] { return bridge->PeerNumber() == 9; })) << c.name;
        ASSERT_TRUE(bridge->Send("hej")) << c.name;
        ASSERT_TRUE(SocketReadable()) << c.name;
        bridge->PumpTick();  // the acknowledgement's first event
        c.act(*bridge);
        // WaitFor doesn't tick the bridge, so what was sent has to leave without help from a later
        // tick.
        EXPECT_TRUE(server->WaitFor(c.arrived, kLimit)) << c.name;
    }
}

TEST_F(LoopbackTest, PingReachesTheServer) {
    Make();
    Login();
    bridge->PingTick();
    EXPECT_TRUE(server->WaitFor([](const Seen& s) { return s.pings == 1; }, kLimit));
    // A tick on an open session ends with a repaint and the login logs none, so this holds after
    // the first tick.
    EXPECT_TRUE(PumpUntil([&] { return Logged("repaint"); }));  // the pong is taken in stride
    EXPECT_TRUE(bridge->IsOpen());
}

TEST_F(LoopbackTest, UnknownPacketCostsOneTickAndTheSessionGoesOn) {
    Make();
    Login();
    server->SendUnknownPacket();
    ASSERT_TRUE(SocketReadable());
    // Nothing follows the packet: a library left waiting for a known one would hang here.
    bridge->PumpTick();
    EXPECT_TRUE(bridge->IsOpen());
    // An empty message would leave this entry, so the unknown packet was not taken for one.
    EXPECT_FALSE(Logged("respond "));
    // An ordinary message after the packet shows that the library still finds where the next
    // packet begins.
    server->Deliver(5, "po");
    ASSERT_TRUE(PumpUntil([&] { return Logged("respond po"); }));
    EXPECT_TRUE(bridge->IsOpen());
}

TEST_F(LoopbackTest, ServerClosingShowsTheNoticeOnceAndDisconnects) {
    Make();
    Login();
    window.log.clear();
    int notices = 0;
    // Runs while the notice is open, as a host's timers may. If the tick could find the break
    // again, it would open a second notice from within the first.
    window.whileOpen = [&] {
        ++notices;
        bridge->PumpTick();
        bridge->PingTick();
    };
    server->CloseClient();
    ASSERT_TRUE(SocketReadable());
    bridge->PumpTick();  // the one tick that finds the peer gone
    EXPECT_FALSE(bridge->IsOpen());
    EXPECT_EQ(notices, 1);
    EXPECT_THAT(progress.str(), HasSubstr("Polaczenie przerwane: "));
    EXPECT_THAT(window.log, Contains("notice Polaczenie zostalo zerwane"));
    // Takes the last four entries: the window is brought back after the notice, not before it.
    const std::vector<std::string> tail(window.log.end() - 4, window.log.end());
    EXPECT_THAT(tail, ::testing::ElementsAre("shown true", "show", "caption Połącz z gg", "keep-alive off"));
    bridge->PumpTick();
    bridge->PingTick();
    EXPECT_EQ(notices, 1);
}

TEST_F(LoopbackTest, WritingToAClosedConnectionDoesNotKillTheProcess) {
    Make();
    Login();
    server->CloseClient();
    // The peer is gone before the pump has noticed: the pings write to a reset socket.
    pollfd closed{bridge->Wait().fd, POLLIN, 0};
    ASSERT_EQ(poll(&closed, 1, 5000), 1);
    // A first write after the peer has closed can still succeed and draw a reset; a later one
    // meets the reset socket, where an unguarded write raises SIGPIPE and ends the process. Hence
    // more than one ping.
    for (int i = 0; i < 3; ++i) bridge->PingTick();
    ASSERT_TRUE(PumpUntil([&] { return !bridge->IsOpen(); }));
    EXPECT_THAT(progress.str(), HasSubstr("Polaczenie przerwane: "));
}

TEST_F(LoopbackTest, LogoffEndsTheConnection) {
    Make();
    Login();
    bridge->ButtonClick();
    EXPECT_FALSE(bridge->IsOpen());
    // IsOpen tells the bridge's view only; this confirms that the connection ended at the server.
    EXPECT_TRUE(server->WaitFor([](const Seen& s) { return s.clientClosed; }, kLimit));
}

// The engine answering over the session, as a host wires it.
class LoopbackEngineTest : public LoopbackTest {
protected:
    LoopbackEngineTest() : inDir(dir.Path()) {
        test::CopyTestKnowledge(dir.Path());
        state.tables = &tables;
        state.random = &random;
        // Runs inside PumpTick, so the reply is made while the sender of this message is still the
        // peer. The dialogue is looked up at the call, which lets the constructor set this before
        // Start creates it.
        window.onRespond = [this](const std::string& text) {
            devices.input.SetText(text);
            Respond(*dialogue, text);
        };
    }
    // The order matters: the host needs the bridge, the dialogue needs the host, and startup is
    // finished before the login lets messages in.
    void Start() {
        Make();
        host = std::make_unique<Host>(Host{devices.transcript, devices.input, devices.idleTimer, devices.settings,
                                           devices.pauser, devices.modal, *bridge, nullptr, progress});
        dialogue = std::make_unique<Dialogue>(state, *host);
        RunStartup(*dialogue);
        Login();
        progress.str("");
    }

    // Declared before inDir, whose constructor needs its path, and destroyed after it.
    test::TempDir dir;
    test::InDirectory inDir;
    KnowledgeTables tables;
    ConversationState state;
    test::TestHost devices;
    std::unique_ptr<Host> host;
    std::unique_ptr<Dialogue> dialogue;
};

TEST_F(LoopbackEngineTest, TwoContactsAreAnsweredEachToItsOwnSenderInOrder) {
    Start();
    server->Deliver(11, "czesc");
    server->Deliver(22, "jak sie masz?");
    // Messages are taken in order, one a tick, so peer 22 means that the one from 11 has been
    // handled too.
    ASSERT_TRUE(PumpUntil([&] { return bridge->PeerNumber() == 22; }));
    ASSERT_TRUE(server->WaitFor([](const Seen& s) { return s.sent.size() >= 4; }, kLimit));
    const Seen seen = server->Snapshot();
    // Each message gets its answer and the empty separator.
    ASSERT_EQ(seen.sent.size(), 4u);
    EXPECT_EQ(seen.sent[0].recipient, 11u);
    EXPECT_EQ(seen.sent[1].recipient, 11u);
    EXPECT_EQ(seen.sent[2].recipient, 22u);
    EXPECT_EQ(seen.sent[3].recipient, 22u);
    EXPECT_EQ(seen.sent[1].text, "");
    EXPECT_EQ(seen.sent[3].text, "");
    EXPECT_EQ("Tobrin: " + seen.sent[0].text, Cp1250ToUtf8(devices.transcript.lines.Get(1)));
    // The echo shows the sender's number.
    EXPECT_EQ(devices.transcript.lines.Get(0), "11: czesc");
    EXPECT_THAT(devices.transcript.lines.Lines(), Contains("22: jak sie masz?"));
}

TEST_F(LoopbackEngineTest, EmptyMessageIsAnsweredByScreeningAt200Ms) {
    Start();
    server->Deliver(33, "");
    ASSERT_TRUE(PumpUntil([&] { return bridge->PeerNumber() == 33; }));
    // The part of the interval that grows with the text is zero here, so 200 remains whatever
    // number is drawn.
    EXPECT_EQ(window.interval, 200);
    ASSERT_TRUE(server->WaitFor([](const Seen& s) { return !s.sent.empty(); }, kLimit));
    EXPECT_EQ(server->Snapshot().sent[0].recipient, 33u);
    EXPECT_FALSE(server->Snapshot().sent[0].text.empty());
    EXPECT_EQ(devices.transcript.lines.Get(0), "33: ");
}

TEST_F(LoopbackEngineTest, NoSecretInTheTraceOrOnTheStandardStreams) {
    window.description = "mój tajny opis";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Start();
    server->Deliver(44, "sekretna wiadomosc");
    // The result is kept and asserted after both captures have ended; a fatal assertion here would
    // leave the test with the streams still captured.
    const bool answered = PumpUntil([&] { return bridge->PeerNumber() == 44; });
    const bool acked = PumpUntil([&] { return progress.str().find("Wyslano") != std::string::npos; });
    // The ping and the logoff come before the captures end, so their output is searched too.
    bridge->PingTick();
    bridge->ButtonClick();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(acked);

    const std::vector<std::string> sent = [&] {
        std::vector<std::string> texts;
        for (const auto& s : server->Snapshot().sent) {
            // The empty separators are left out, because an empty string is found in any text and
            // would fail every check below.
            if (!s.text.empty()) texts.push_back(s.text);
        }
        return texts;
    }();
    ASSERT_FALSE(sent.empty());
    const auto digest = test::Sha1("tajne haslo" + std::string("\x34\x12\xed\x5e", 4));
    std::string hexHash;
    std::string spacedHash;
    // The digest is spelled in two ways, as "0a1b" and as "0a 1b ", since a trace could print it
    // either way.
    for (std::uint8_t b : digest) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x", b);
        hexHash += two;
        spacedHash += std::string(two) + " ";
    }
    // "tajny opis" is the part of the description without Polish letters, so it reads the same in
    // both encodings. The 24 characters are the first 8 bytes of the digest at 3 each, so a dump
    // that breaks its line after them is still found.
    std::vector<std::string> secrets = {"tajne haslo", "tajny opis", "sekretna wiadomosc", hexHash,
                                        spacedHash.substr(0, 24)};
    secrets.insert(secrets.end(), sent.begin(), sent.end());
    EXPECT_FALSE(trace.str().empty());  // the trace was on
    for (const std::string& secret : secrets) {
        EXPECT_THAT(trace.str(), Not(HasSubstr(secret))) << secret;
        EXPECT_THAT(out, Not(HasSubstr(secret))) << secret;
        EXPECT_THAT(err, Not(HasSubstr(secret))) << secret;
    }
}

}  // namespace
}  // namespace tobrin::messenger
