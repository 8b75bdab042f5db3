// tobrin-console --gg run as the README starts it, against the loopback server, and its
// loop run in this process with its idle timer on a clock of the test.

#include "app/console/console_messenger.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <termios.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/dialogue.h"
#include "engine/startup_shutdown.h"
#include "support/gg_test_server.h"
#include "support/console_run.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "text/codepage.h"
#include "text/random_source.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Seen = test::GgTestServer::Seen;
using namespace std::chrono_literals;

using test::kConsole;
// The longest a single wait may take, not a delay: WaitFor, ReadUntil and WaitRaw return as soon
// as what they wait for has happened.
constexpr auto kLimit = 10s;

int SentTo(const Seen& seen, std::uint32_t uin) {
    int count = 0;
    for (const auto& s : seen.sent) count += s.recipient == uin;
    return count;
}

// Runs tobrin-console as a child process against a GgTestServer owned by the test. Start launches
// it, Wait or WaitRaw collects it, and pid_ stays set as long as a child is still to be collected.
// The terminal tests fork on their own but store the child in pid_, so the same clean-up covers
// them. The child's working directory is dir, where Start puts out.txt and err.txt; its knowledge
// files and log are in dir/run.
class ConsoleMessengerTest : public ::testing::Test {
protected:
    ConsoleMessengerTest() {
        std::filesystem::create_directory(dir.Path() / "run");
        test::CopyTestKnowledge(dir.Path() / "run");
    }
    ~ConsoleMessengerTest() override {
        if (typed_ >= 0) close(typed_);
        // A child is left here when an ASSERT ended the test early or a wait ran out. It is killed
        // and reaped before dir, a member, is destroyed, so that it no longer writes there.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    /// Starts the bot: TOBRIN_GG_SERVER=... TOBRIN_GG_PASSWORD=... tobrin-console -C run --gg NUMBER.
    /// With typing, its input is a pipe that typed_ writes to; otherwise /dev/null.
    void Start(const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
               bool typing = false) {
        int pipeEnds[2] = {-1, -1};
        if (typing) {
            ASSERT_EQ(pipe(pipeEnds), 0);
        }
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ != 0 && typing) {
            close(pipeEnds[0]);
            typed_ = pipeEnds[1];
        }
        if (pid_ == 0) {
            // This comes first because "out.txt", "err.txt" and "run" are relative; for the same
            // reason kConsole has to be an absolute path.
            chdir(dir.Path().c_str());
            const int in = typing ? pipeEnds[0] : open("/dev/null", O_RDONLY);
            // If the child kept its own copy of the write end, its input would never reach an end
            // of file, even after the test closed typed_.
            if (typing) close(pipeEnds[1]);
            const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<std::string> all = {kConsole, "-C", "run", "--seed", "7", "--no-pauses"};
            all.insert(all.end(), arguments.begin(), arguments.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            // The child gets exactly these variables and inherits none, so a TOBRIN_GG_PASSWORD
            // set where the tests run cannot get in; the case without a password depends on that.
            // The copy is there because execve wants writable char pointers.
            std::vector<std::string> env = environment;
            std::vector<char*> envp;
            for (auto& e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            execve(kConsole.c_str(), argv.data(), envp.data());
            // _exit leaves without running the exit handlers copied from the test process. The
            // status 127 shows up in Wait() when the program could not be started.
            _exit(127);
        }
    }
    /// Waits for the bot to end; its exit status, or -1 when it did not end in time.
    int Wait() {
        // A child ended by a signal also gives -1 here, so a test that expects such an end has to
        // use WaitRaw.
        const int raw = WaitRaw();
        return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    /// Waits for the bot to end; its wait status, or -1 when it did not end in time.
    int WaitRaw() {
        // A pidfd becomes readable when its process ends, which lets poll put a time limit on the
        // wait; waitpid has none of its own.
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd >= 0) {  // a kernel without pidfd_open: wait without a limit
            pollfd target{pidfd, POLLIN, 0};
            const bool ended = poll(&target, 1, static_cast<int>(std::chrono::milliseconds(kLimit).count())) == 1;
            close(pidfd);
            if (!ended) return -1;
        }
        int raw = 0;
        waitpid(pid_, &raw, 0);
        // Once reaped, the number may be given to another process; clearing it keeps the
        // destructor from killing that one. After a timeout above, pid_ stays set so that the
        // destructor does kill the child.
        pid_ = -1;
        return raw;
    }
    std::string Env(const test::GgTestServer& server) const { return "TOBRIN_GG_SERVER=" + server.Address(); }

    void Type(const std::string& text) const {
        ASSERT_EQ(write(typed_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    test::TempDir dir;
    pid_t pid_ = -1;
    int typed_ = -1;
};

TEST_F(ConsoleMessengerTest, AnswersTwoContactsAndEndsCleanlyOnSigterm) {
    test::GgTestServer server({.uin = 4242, .password = "tajne haslo"});
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Set back by a day so that a rewrite shows as a newer time whatever the resolution of the
    // file system's clock.
    std::filesystem::last_write_time(dir.Path() / "run" / "dict.ai", old);
    Start({Env(server), "TOBRIN_GG_PASSWORD=tajne haslo"}, {"--gg", "4242", "--gg-description", "bot", "--learn"});
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit));
    EXPECT_EQ(server.Snapshot().logins[0].description, "bot");
    server.Deliver(11, "czesc");
    // A turn sends at least an answer and an empty message that closes it, hence two.
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 11) >= 2; }, kLimit));
    server.Deliver(22, "jak sie masz?");
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 22) >= 2; }, kLimit));

    kill(pid_, SIGTERM);
    // 128 + SIGTERM is 143, the status a shell reports for such an end. The bot has to exit with
    // it by itself: if the signal killed it, Wait() would return -1.
    EXPECT_EQ(Wait(), 128 + SIGTERM);
    const Seen seen = server.Snapshot();
    // Every answer went to the one who wrote, the first contact's before the second's.
    ASSERT_GE(seen.sent.size(), 4u);
    EXPECT_EQ(seen.sent.front().recipient, 11u);
    EXPECT_EQ(seen.sent.back().recipient, 22u);
    for (std::size_t i = 1; i < seen.sent.size(); ++i) EXPECT_LE(seen.sent[i - 1].recipient, seen.sent[i].recipient);

    const std::string out = dir.Read("out.txt");
    EXPECT_THAT(out, HasSubstr("11: czesc\nTobrin: " + seen.sent[0].text + "\n"));
    EXPECT_THAT(out, HasSubstr("22: jak sie masz?\nTobrin: "));
    const std::string err = dir.Read("err.txt");
    EXPECT_THAT(err, HasSubstr("Polaczono\n"));
    EXPECT_THAT(out + err, Not(HasSubstr("tajne haslo")));
    EXPECT_THAT(err, Not(HasSubstr("gg_watch_fd")));  // no trace unless asked for
    // The log was written on the way out, in code page 1250.
    EXPECT_THAT(Cp1250ToUtf8(dir.Read("run/rozmowa.log")), HasSubstr("11: czesc\r\n"));
    EXPECT_GT(std::filesystem::last_write_time(dir.Path() / "run" / "dict.ai"), old);  // --learn wrote it
}

TEST_F(ConsoleMessengerTest, EachEndingSignalAfterTheLoginWritesTheLogAndExitsWithItsStatus) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // Each round starts without a log, so the one read at its end was written by this round's
        // bot.
        std::filesystem::remove(dir.Path() / "run" / "rozmowa.log");
        test::GgTestServer server;
        Start({Env(server), "TOBRIN_GG_PASSWORD=tajne haslo"}, {"--gg", "1234"});
        ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit)) << signal;
        server.Deliver(6, "hej");
        ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 6) >= 2; }, kLimit)) << signal;
        kill(pid_, signal);
        EXPECT_EQ(Wait(), 128 + signal);
        EXPECT_THAT(Cp1250ToUtf8(dir.Read("run/rozmowa.log")), HasSubstr("6: hej\r\n")) << signal;
    }
}

TEST_F(ConsoleMessengerTest, TraceWhenAskedForShowsNoSecret) {
    test::GgTestServer server;
    Start({Env(server), "TOBRIN_GG_PASSWORD=tajne haslo"}, {"--gg", "1234", "--gg-trace", "--gg-description", "opis"});
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit));
    server.Deliver(5, "poufna sprawa");
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 5) >= 2; }, kLimit));
    kill(pid_, SIGINT);
    EXPECT_EQ(Wait(), 128 + SIGINT);
    const std::string err = dir.Read("err.txt");
    // Shows that the trace was really on; without this the checks below would also pass on an
    // empty output.
    EXPECT_THAT(err, HasSubstr("gg_watch_fd"));
    // The bot's answer is taken from the first message sent, which has to be non-empty: an empty
    // string is found in any text and would fail the check.
    for (const std::string& secret : {std::string("tajne haslo"), std::string("opis"), std::string("poufna"),
                                      server.Snapshot().sent[0].text, std::string("0000:")}) {
        EXPECT_THAT(err, Not(HasSubstr(secret))) << secret;
    }
}

// Reads the terminal's output until it holds text or the limit has passed.
bool ReadUntil(int fd, std::string& seen, const std::string& text) {
    // The limit is fixed once for the whole call, so output that trickles in does not extend it.
    // seen keeps what earlier calls read, so text that has already come is found without reading.
    const auto end = std::chrono::steady_clock::now() + kLimit;
    while (seen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd target{fd, POLLIN, 0};
        // The test of left must come first: poll takes a negative time as no limit at all.
        if (left.count() <= 0 || poll(&target, 1, static_cast<int>(left.count())) != 1) return false;
        char bytes[512];
        const ssize_t got = read(fd, bytes, sizeof bytes);
        if (got <= 0) return false;
        seen.append(bytes, static_cast<std::size_t>(got));
    }
    return true;
}

TEST_F(ConsoleMessengerTest, OnATerminalThePasswordIsAskedWithoutEcho) {
    test::GgTestServer server;
    int terminal = -1;
    // forkpty gives the child a new terminal as its standard streams and controlling terminal, and
    // the environment below holds no password, so the bot has to ask for it.
    pid_ = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
        chdir(dir.Path().c_str());
        std::string serverVar = Env(server);
        char* envp[] = {serverVar.data(), nullptr};
        execle(kConsole.c_str(), kConsole.c_str(), "-C", "run", "--no-pauses", "--gg", "1234", nullptr, envp);
        _exit(127);
    }
    std::string seen;
    // Typing has to wait for the prompt: before it the terminal may still echo, and the password
    // would then turn up in seen.
    ASSERT_TRUE(ReadUntil(terminal, seen, Cp1250ToUtf8("Hasło gg: "))) << seen;
    const std::string typed = "tajne haslo\n";
    ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit));
    EXPECT_TRUE(server.Snapshot().logins[0].hashMatches);
    // Reading on until "Polaczono" brings into seen what the terminal showed after the password
    // was typed, which the last check needs.
    ASSERT_TRUE(ReadUntil(terminal, seen, "Polaczono"));
    kill(pid_, SIGTERM);
    EXPECT_EQ(Wait(), 128 + SIGTERM);
    EXPECT_THAT(seen, Not(HasSubstr("tajne")));
    close(terminal);
}

TEST_F(ConsoleMessengerTest, SignalAtThePasswordPromptGivesTheTerminalItsEchoBack) {
    struct Case {
        const char* name;
        int signal;
        bool typed;  // Ctrl-C on the terminal rather than kill
        bool exits;  // ends with 128 + signal; otherwise killed by it
    };
    const Case cases[] = {
        {"Ctrl-C", SIGINT, true, true},
        {"SIGTERM", SIGTERM, false, true},
        {"SIGHUP", SIGHUP, false, false},
    };
    for (const Case& c : cases) {
        int terminal = -1;
        int slave = -1;
        // openpty, unlike forkpty, hands the slave side to the test as well, so the terminal's
        // settings can be read through it while the bot asks and after it has ended.
        ASSERT_EQ(openpty(&terminal, &slave, nullptr, nullptr, nullptr), 0);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            close(terminal);
            // login_tty makes the slave the child's controlling terminal; without that the byte 3
            // written below would raise no SIGINT in the bot.
            if (login_tty(slave) != 0) _exit(126);
            chdir(dir.Path().c_str());
            char* envp[] = {nullptr};
            execle(kConsole.c_str(), kConsole.c_str(), "-C", "run", "--no-pauses", "--gg", "1234", nullptr, envp);
            _exit(127);
        }
        std::string seen;
        ASSERT_TRUE(ReadUntil(terminal, seen, Cp1250ToUtf8("Hasło gg: "))) << c.name << ": " << seen;
        termios asking{};
        ASSERT_EQ(tcgetattr(slave, &asking), 0);
        // Checked as soon as the prompt has shown, so the echo must be off before the prompt is
        // written, not after.
        EXPECT_EQ(asking.c_lflag & ECHO, 0u) << c.name;
        if (c.typed) {
            // Byte 3 is Ctrl-C: the terminal itself turns it into SIGINT for its foreground
            // processes, so this works only if the prompt leaves the signal keys on.
            ASSERT_EQ(write(terminal, "\x03", 1), 1);
        } else {
            kill(pid_, c.signal);
        }
        const int raw = WaitRaw();
        if (c.exits) {
            EXPECT_TRUE(raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) == 128 + c.signal) << c.name << " " << raw;
        } else {
            // With SIGHUP the bot dies of the signal itself, yet the echo must be back by then as
            // it is for the other two.
            EXPECT_TRUE(raw != -1 && WIFSIGNALED(raw) && WTERMSIG(raw) == c.signal) << c.name << " " << raw;
        }
        termios after{};
        ASSERT_EQ(tcgetattr(slave, &after), 0);
        EXPECT_NE(after.c_lflag & ECHO, 0u) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "run" / "rozmowa.log")) << c.name;
        close(slave);
        close(terminal);
    }
}

TEST_F(ConsoleMessengerTest, SigintWhileTheLoginWaitsEndsTheBot) {
    test::GgTestServer server({.mode = test::GgTestServer::Mode::Silent});
    Start({Env(server), "TOBRIN_GG_PASSWORD=tajne haslo"}, {"--gg", "1234"});
    // Once the connection is counted the login is under way and unanswered, so the signal arrives
    // during that wait and not during start-up.
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.connections == 1; }, kLimit));
    kill(pid_, SIGINT);
    EXPECT_EQ(Wait(), 128 + SIGINT);  // well before the login's own deadline
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "run" / "rozmowa.log"));
}

TEST_F(ConsoleMessengerTest, TypedLinesGoToTheEngineAndKoniecEndsTheBot) {
    test::GgTestServer server;
    Start({Env(server), "TOBRIN_GG_PASSWORD=tajne haslo"}, {"--gg", "1234"}, true);
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit));
    server.Deliver(8, "hej");
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 8) >= 2; }, kLimit));
    // Lines that come in one read are each answered, and their answers go to the contact.
    Type("pierwsza\ndruga\n");
    // Six is two for "hej" and two for each typed line.
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 8) >= 6; }, kLimit));
    Type("/koniec\n");
    EXPECT_EQ(Wait(), 0);
    const std::string out = dir.Read("out.txt");
    EXPECT_THAT(out, HasSubstr("8: pierwsza\n"));
    EXPECT_THAT(out, HasSubstr("8: druga\n"));
    EXPECT_THAT(Cp1250ToUtf8(dir.Read("run/rozmowa.log")), HasSubstr("8: druga\r\n"));
}

TEST_F(ConsoleMessengerTest, RefusedLoginEndsWithAMessageAndLeavesTheLog) {
    test::GgTestServer server({.mode = test::GgTestServer::Mode::Refuse});
    // An earlier log is put there to show that a failed login does not overwrite it.
    dir.Write("run/rozmowa.log", "poprzednia\r\n");
    Start({Env(server), "TOBRIN_GG_PASSWORD=zle"}, {"--gg", "1234"});
    EXPECT_EQ(Wait(), 3);
    const std::string err = dir.Read("err.txt");
    EXPECT_THAT(err, HasSubstr("Nie udalo sie polaczyc z serwerem: "));
    EXPECT_THAT(err, HasSubstr("MessageBox blad: Nie udalo sie polaczyc z serwerem gg"));
    EXPECT_THAT(err, HasSubstr(Cp1250ToUtf8("logowanie do gg nie powiodło się")));  // UTF-8 on the terminal
    EXPECT_EQ(dir.Read("run/rozmowa.log"), "poprzednia\r\n");
    EXPECT_EQ(dir.Read("out.txt"), "");
}

TEST_F(ConsoleMessengerTest, BrokenConnectionEndsTheBotAfterWritingTheLog) {
    test::GgTestServer server;
    Start({Env(server), "TOBRIN_GG_PASSWORD=tajne haslo"}, {"--gg", "1234"});
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit));
    server.Deliver(5, "hej");
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 5) >= 2; }, kLimit));
    server.CloseClient();
    // The status is the same 3 as for a refused login; the difference is the log, which is written
    // here because the bot had already been talking.
    EXPECT_EQ(Wait(), 3);
    const std::string err = dir.Read("err.txt");
    EXPECT_THAT(err, HasSubstr("Polaczenie przerwane: "));
    EXPECT_THAT(err, HasSubstr("MessageBox Polaczenie zostalo zerwane\n"));
    EXPECT_THAT(Cp1250ToUtf8(dir.Read("run/rozmowa.log")), HasSubstr("5: hej\r\n"));
}

TEST_F(ConsoleMessengerTest, WithoutPasswordOrWithABadServerItDoesNotStart) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {"no password, no terminal", {"TOBRIN_GG_SERVER=127.0.0.1:9"}, {"--gg", "1234"}, "TOBRIN_GG_PASSWORD"},
        {"bad server",
         {"TOBRIN_GG_SERVER=gg.example:80", "TOBRIN_GG_PASSWORD=x"},
         {"--gg", "1234"},
         "\"gg.example:80\" to nie adres serwera"},
        {"bad number", {"TOBRIN_GG_PASSWORD=x"}, {"--gg", "12ab"}, "--gg przyjmuje numer gg"},
        {"bad status", {"TOBRIN_GG_PASSWORD=x"}, {"--gg", "1", "--gg-status", "4"}, "--gg-status"},
    };
    // No server is started: each case has to end in start-up, with 1 rather than the 3 of a failed
    // login. Start empties err.txt each time, so the message found belongs to the case at hand.
    for (const Case& c : cases) {
        Start(c.environment, c.arguments);
        EXPECT_EQ(Wait(), 1) << c.name;
        EXPECT_THAT(dir.Read("err.txt"), HasSubstr(c.message)) << c.name;
    }
}

// The bot's loop in this process, with input that is no terminal, as a service runs it.
TEST(ConsoleMessengerLoopTest, IdlePromptGoesToTheLastCorrespondentWithoutATerminal) {
    using Clock = std::chrono::steady_clock;
    test::TempDir dir;
    test::CopyTestKnowledge(dir.Path());
    test::InDirectory inDir(dir.Path());
    test::GgTestServer server;
    // The address is in the environment only while gg is constructed, so the constructor must be
    // what reads it.
    ASSERT_EQ(setenv("TOBRIN_GG_SERVER", server.Address().c_str(), 1), 0);
    console::Options options;
    options.ggNumber = "1234";
    KnowledgeTables tables;
    SeededRandom random(7);
    ConversationState state;
    state.tables = &tables;
    state.random = &random;
    test::TestHost devices;
    const ShutdownSignals signals;
    console::ConsoleMessenger gg(options, "tajne haslo", signals, state, devices.input, random, nullptr);
    unsetenv("TOBRIN_GG_SERVER");
    std::atomic<long long> aheadMs{0};  // the idle timer's clock runs this far ahead
    // Real time plus an offset lets the test make the idle timer due without waiting out its
    // interval. The offset is atomic because the loop's thread reads it while the test changes it.
    console::DeadlineTimer idle([&] { return Clock::now() + std::chrono::milliseconds(aheadMs.load()); });
    Host host{devices.transcript, devices.input, idle,    devices.settings, devices.pauser,
              devices.modal,      gg.Session(),  nullptr, std::cerr};
    Dialogue dialogue(state, host);
    // Session() goes into the Host and the Host into the Dialogue, and only then can gg learn of
    // the Dialogue; Attach closes that circle and has to come before Run.
    gg.Attach(dialogue);
    RunStartup(dialogue);

    // /dev/null is at its end at once, so the loop has to keep running with no input left.
    const int nothing = open("/dev/null", O_RDONLY);
    ASSERT_GE(nothing, 0);
    console::LineReader reader(nothing);
    std::thread loop([&] { gg.Run(reader, idle); });
    // Declared after the objects the loop uses, so it is destroyed before them. An ASSERT that
    // returns early would otherwise destroy a joinable thread, which terminates the process.
    // CloseClient comes before join because the loop needs the dropped connection to end, and the
    // input is closed last, when the loop no longer reads it.
    struct Ending {  // the loop ends when the server drops it, whatever the checks found
        test::GgTestServer& server;
        std::thread& loop;
        int input;
        ~Ending() {
            server.CloseClient();
            loop.join();
            close(input);
        }
    } ending{server, loop, nothing};

    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return s.emptyListNotified; }, kLimit));
    server.Deliver(11, "czesc");
    // The turn has ended once its separator, the empty message, has come.
    ASSERT_TRUE(server.WaitFor([](const Seen& s) { return SentTo(s, 11) >= 2 && s.sent.back().text.empty(); }, kLimit));
    const std::size_t answered = server.Snapshot().sent.size();
    aheadMs += std::chrono::milliseconds(console::DeadlineTimer::kInterval).count();
    // The loop notices the moved clock when it next wakes, a pump interval (at most 1195 ms
    // after "czesc") away; that tick may take the server's acknowledgement first.
    ASSERT_TRUE(server.WaitFor([&](const Seen& s) { return s.sent.size() > answered; }, kLimit));
    // The index answered is the first message after the finished turn, so this is the prompt
    // itself and not a leftover of the answer.
    const test::GgTestServer::Sent prompt = server.Snapshot().sent[answered];
    EXPECT_EQ(prompt.recipient, 11u);
    const std::vector<std::string> prompts = {
        "jesteś?", "żyjesz?", "napisz coś ciekawego", "jesteś tam jeszcze?", "czemu nic nie piszesz?", "??"};
    // The wording is drawn at random, so a match with any of the list is enough; the list is in
    // code page 1250 and is converted before comparing.
    bool known = false;
    for (const std::string& p : prompts) known = known || prompt.text == Cp1250ToUtf8(p);
    EXPECT_TRUE(known) << prompt.text;
}

}  // namespace
}  // namespace tobrin
