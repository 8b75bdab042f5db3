#pragma once

// The terminal as the messenger's window: tobrin-console --gg logs in to Gadu-Gadu and
// answers every contact through the same bridge, pump and output path as the window. The
// window's boxes go to standard error; the bridge's progress lines too, so that standard
// output carries the transcript alone.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/console/console_host.h"
#include "app/console/console_options.h"
#include "app/console/line_reader.h"
#include "app/console/shutdown_signals.h"
#include "engine/conversation_state.h"
#include "engine/dialogue.h"
#include "messenger/libgadu_messenger.h"
#include "messenger/messenger_bridge.h"
#include "messenger/messenger_window.h"

namespace tobrin::console {

struct PasswordResult {
    std::optional<std::string> text;  // code page 1250; nothing when there is none
    int signal = 0;                   // the signal that ended the prompt, or 0
};

/// The password: TOBRIN_GG_PASSWORD, or, when that is unset and standard input is a
/// terminal, asked there without echo. A signal at the prompt ends it, the terminal's
/// settings restored.
PasswordResult ReadPassword(const ShutdownSignals& signals);

class ConsoleMessenger : public messenger::MessengerWindow {
public:
    static constexpr int kExitLoginFailed = 3;

    /// Throws TobrinError when TOBRIN_GG_SERVER holds no address.
    ConsoleMessenger(const Options& options, std::string password, const ShutdownSignals& signals,
                     ConversationState& state, InputBox& input, RandomSource& random, AgentCharacter* character);
    ~ConsoleMessenger() override;

    MessengerSession& Session() { return *bridge_; }
    /// Whether Run's login succeeded.
    bool LoggedIn() const { return loggedIn_; }
    void Attach(Dialogue& dialogue) { dialogue_ = &dialogue; }

    /// Logs in, then answers until SIGINT, SIGTERM or SIGHUP (128 + its number), "/koniec" on the
    /// input (0) or a broken connection (kExitLoginFailed). A failed login returns
    /// kExitLoginFailed at once. Lines typed on the input go to the engine as in the window;
    /// the idle prompts run whether the input is a terminal or not.
    int Run(LineReader& reader, DeadlineTimer& idleTimer);

    std::string NumberText() const override { return number_; }
    std::string Password() const override { return password_; }
    int StatusIndex() const override { return status_; }
    std::string Description() const override { return description_; }
    bool GreetingOn() const override { return false; }
    std::string GreetingNumberText() const override { return "0"; }
    void SetButtonCaption(const std::string&) override {}
    void SetBusyCursor(bool) override {}
    void ShowFailureBox(const std::string& text, const std::string& caption) override;
    void ShowNotice(const std::string& text) override;
    void SetKeepAlive(bool on) override;
    void SetPumpInterval(int milliseconds) override;
    void Repaint() override {}
    void HideCharacter() override;
    void ShowCharacter() override;
    void SetCharacterShown(bool shown) override { state_.characterShown = shown; }
    void SetInputText(const std::string& text) override { input_.SetText(text); }
    void Respond(const std::string& text) override;
    bool ProcessEvents() override;

private:
    using Clock = std::chrono::steady_clock;

    std::string number_;
    std::string password_;
    int status_;
    std::string description_;  // code page 1250
    const ShutdownSignals& signals_;
    ConversationState& state_;
    InputBox& input_;
    AgentCharacter* character_;
    Dialogue* dialogue_ = nullptr;
    std::unique_ptr<messenger::LibgaduMessenger> gadu_;
    messenger::MessengerBridge* bridge_ = nullptr;

    std::chrono::milliseconds interval_{10000};
    bool messageSeen_ = false;  // until the first message the pump ticks when the socket has something
    bool keepAlive_ = false;
    bool loggedIn_ = false;
    Clock::time_point nextPing_;
};

/// Makes the messenger when options ask for one (--gg), with the password of ReadPassword.
/// Returns 0, or the status the program ends with when it cannot be made (after saying
/// why on standard error) or a signal ended the password prompt.
int MakeConsoleMessenger(const Options& options, const ShutdownSignals& signals, ConversationState& state,
                         InputBox& input, RandomSource& random, AgentCharacter* character,
                         std::unique_ptr<ConsoleMessenger>& made);

}  // namespace tobrin::console
