#include "console_messenger.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "engine/reply_pipeline.h"
#include "engine/startup_shutdown.h"
#include "presentation/idle_prompt.h"
#include "text/codepage.h"
#include "text/tobrin_error.h"

namespace tobrin::console {

namespace {

constexpr std::chrono::milliseconds kPingInterval{60000};

// The terminal's settings, put back however the prompt ends.
class SavedTerminal {
public:
    SavedTerminal(int fd, const termios& saved) : fd_(fd), saved_(saved) {}
    ~SavedTerminal() { tcsetattr(fd_, TCSAFLUSH, &saved_); }
    SavedTerminal(const SavedTerminal&) = delete;
    SavedTerminal& operator=(const SavedTerminal&) = delete;

private:
    int fd_;
    termios saved_;
};

// Reads a line from the terminal, or nothing when a signal came first.
std::optional<std::string> ReadQuietLine(int fd, const ShutdownSignals& signals) {
    std::string line;
    for (;;) {
        pollfd fds[2] = {{signals.Fd(), POLLIN, 0}, {fd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return line;
        if (signals.Received() != 0) return std::nullopt;
        if (fds[1].revents == 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') return line;
        line += c;
    }
}

int MillisecondsUntil(std::chrono::steady_clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60000));
}

}  // namespace

PasswordResult ReadPassword(const ShutdownSignals& signals) {
    if (const char* value = std::getenv("TOBRIN_GG_PASSWORD")) return {Utf8ToCp1250(value), 0};
    if (isatty(STDIN_FILENO) != 1) return {};
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return {};
    std::optional<std::string> password;
    {
        // A signal at the prompt must not leave the terminal without echo.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        SavedTerminal restore(STDIN_FILENO, saved);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        // Only now the prompt: what is typed once it shows is neither echoed nor flushed.
        std::cerr << "Hasło gg: " << std::flush;
        password = ReadQuietLine(STDIN_FILENO, signals);
    }
    std::cerr << '\n';
    if (!password) return {std::nullopt, signals.Received()};
    if (!password->empty() && password->back() == '\r') password->pop_back();
    return {Utf8ToCp1250(*password), 0};
}

int MakeConsoleMessenger(const Options& options, const ShutdownSignals& signals, ConversationState& state,
                         InputBox& input, RandomSource& random, AgentCharacter* character,
                         std::unique_ptr<ConsoleMessenger>& made) {
    if (options.ggNumber.empty()) return 0;
    PasswordResult password = ReadPassword(signals);
    if (password.signal == SIGINT || password.signal == SIGTERM) return ShutdownSignals::ExitStatus(password.signal);
    if (password.signal != 0) {
        // Ended as that signal ends the program elsewhere: by its own default action.
        std::signal(password.signal, SIG_DFL);
        std::raise(password.signal);
        return ShutdownSignals::ExitStatus(password.signal);
    }
    if (!password.text) {
        std::cerr << "tobrin-console: --gg potrzebuje hasła: ustaw TOBRIN_GG_PASSWORD albo uruchom w terminalu\n";
        return 1;
    }
    try {
        made = std::make_unique<ConsoleMessenger>(options, std::move(*password.text), signals, state, input, random,
                                                  character);
    } catch (const TobrinError& error) {
        WriteToStderr(std::string("tobrin-console: ") + error.what());
        return 1;
    }
    return 0;
}

ConsoleMessenger::ConsoleMessenger(const Options& options, std::string password, const ShutdownSignals& signals,
                                   ConversationState& state, InputBox& input, RandomSource& random,
                                   AgentCharacter* character)
    : number_(options.ggNumber),
      password_(std::move(password)),
      status_(options.ggStatus),
      description_(Utf8ToCp1250(options.ggDescription)),
      signals_(signals),
      state_(state),
      input_(input),
      character_(character) {
    gadu_ =
        std::make_unique<messenger::LibgaduMessenger>(*this, random, std::cerr, options.ggTrace ? &std::cerr : nullptr);
    bridge_ = &gadu_->Bridge();
}

ConsoleMessenger::~ConsoleMessenger() = default;

int ConsoleMessenger::Run(LineReader& reader, DeadlineTimer& idleTimer) {
    AtEventBoundary([&] { bridge_->ButtonClick(); });
    if (!bridge_->IsOpen()) {
        if (signals_.Received() != 0)
            return ShutdownSignals::ExitStatus(signals_.Received());  // given up while it waited
        std::cerr << "tobrin-console: logowanie do gg nie powiodło się (numer " << number_ << ")\n";
        return kExitLoginFailed;
    }
    loggedIn_ = true;
    bool inputOpen = true;
    auto lastTick = Clock::now();
    for (;;) {
        if (signals_.Received() != 0) return ShutdownSignals::ExitStatus(signals_.Received());
        if (!bridge_->IsOpen()) {
            std::cerr << "tobrin-console: połączenie z gg zostało zerwane\n";
            return kExitLoginFailed;
        }
        const auto nextPump = lastTick + interval_;
        auto wake = nextPump;
        if (keepAlive_) wake = std::min(wake, nextPing_);
        // The idle prompts go to the last correspondent whatever the input is: a bot run
        // as a service prompts its contacts too.
        wake = std::min(wake, Clock::now() + idleTimer.Left());

        pollfd fds[3] = {{signals_.Fd(), POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
        if (inputOpen) fds[1] = {reader.Fd(), POLLIN, 0};
        // Until the first message the pump does not wait out its first interval: it ticks
        // as soon as the socket has something, or the session holds an event already. From
        // then on it keeps the window's pace.
        const messenger::SocketWait wait = bridge_->Wait();
        const bool held = !messageSeen_ && wait.held;
        if (!messageSeen_ && wait.fd >= 0) {
            fds[2] = {wait.fd, static_cast<short>((wait.read ? POLLIN : 0) | (wait.write ? POLLOUT : 0)), 0};
        }
        poll(fds, 3, held ? 0 : MillisecondsUntil(wake));
        const auto now = Clock::now();

        if (fds[1].revents != 0) {
            // Every whole line that has come, not only the first of one read. The input is
            // readable, so the reader's wait ends at once; the deadline (whole milliseconds
            // to the reader) only keeps it from waiting long for the rest of a line.
            const auto soon = Clock::now() + std::chrono::milliseconds(10);
            std::string line;
            LineReader::Result result;
            while ((result = reader.Next(line, &soon)) == LineReader::Result::Line) {
                if (line == "/koniec") return 0;
                input_.SetText(Utf8ToCp1250(line));
                AtEventBoundary([&] { SendLine(*dialogue_); });
            }
            if (result == LineReader::Result::End) inputOpen = false;  // a bot without input goes on answering
        }
        if (held || fds[2].revents != 0 || now >= nextPump) {
            AtEventBoundary([&] { bridge_->PumpTick(); });
            lastTick = Clock::now();
        }
        if (keepAlive_ && now >= nextPing_) {
            nextPing_ += kPingInterval;
            AtEventBoundary([&] { bridge_->PingTick(); });
        }
        if (idleTimer.Due()) {
            idleTimer.Ticked();
            AtEventBoundary([&] { IdlePrompt(dialogue_->Devices()); });
        }
    }
}

void ConsoleMessenger::ShowFailureBox(const std::string& text, const std::string& caption) {
    WriteToStderr("MessageBox " + caption + ": " + text);
}

void ConsoleMessenger::ShowNotice(const std::string& text) {
    WriteToStderr("MessageBox " + text);
}

void ConsoleMessenger::SetKeepAlive(bool on) {
    keepAlive_ = on;
    nextPing_ = Clock::now() + kPingInterval;
}

void ConsoleMessenger::SetPumpInterval(int milliseconds) {
    interval_ = std::chrono::milliseconds(milliseconds);
    messageSeen_ = true;
}

void ConsoleMessenger::HideCharacter() {
    if (character_) character_->Hide(false);
}

void ConsoleMessenger::ShowCharacter() {
    if (character_) character_->Show(false);
}

void ConsoleMessenger::Respond(const std::string& text) {
    ::tobrin::Respond(*dialogue_, text);
}

bool ConsoleMessenger::ProcessEvents() {
    return signals_.Received() == 0;
}

}  // namespace tobrin::console
