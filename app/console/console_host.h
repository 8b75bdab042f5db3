#pragma once

// The terminal as a host of the engine: the transcript goes to standard output in UTF-8,
// the character (when traced) and the message box to standard error.

#include <chrono>
#include <exception>
#include <functional>
#include <string>

#include "engine/host.h"
#include "text/string_list.h"

namespace tobrin::console {

/// Writes every line to standard output at once, in UTF-8, and keeps it for the log. A
/// failed write (a closed pipe, a full disk) is remembered; the lines are still kept.
class StdoutTranscript : public Transcript {
public:
    void Append(const std::string& line) override;
    StringList Lines() const override { return lines_; }
    /// Returns why standard output could not be written, or "" while it can.
    const std::string& WriteFailure() const { return writeFailure_; }

private:
    StringList lines_;
    std::string writeFailure_;
};

class TextInput : public InputBox {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_ = "Pisz";
};

/// The idle timer as a deadline that the input loop waits for. now is its clock (tests
/// drive it).
class DeadlineTimer : public IdleTimer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{70000};

    explicit DeadlineTimer(std::function<Clock::time_point()> now = Clock::now) : now_(std::move(now)) { Restart(); }
    void Restart() override { next_ = now_() + kInterval; }
    /// Moves the deadline on by one interval after a tick.
    void Ticked() { next_ += kInterval; }
    Clock::time_point Next() const { return next_; }
    bool Due() const { return now_() >= next_; }
    /// What is left until the deadline, by the timer's clock (negative once it has passed).
    std::chrono::milliseconds Left() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(next_ - now_());
    }

private:
    std::function<Clock::time_point()> now_;
    Clock::time_point next_;
};

class SleepingPauser : public Pauser {
public:
    explicit SleepingPauser(bool noPauses) : noPauses_(noPauses) {}
    void Pause(int milliseconds) override;

private:
    bool noPauses_;
};

/// The message box of the magic show: its text goes to standard error; nothing waits.
class StderrMessageBox : public ModalBox {
public:
    void ShowMessage(const std::string& text) override;
};

/// Writes a character call, or any engine text, to standard error in UTF-8.
void WriteToStderr(const std::string& cp1250Text);

/// One event of a loop (a typed line, a timer's tick): an error ends it alone, is reported
/// on standard error, and the loop goes on.
template <typename Event>
void AtEventBoundary(Event&& event) {
    try {
        event();
    } catch (const std::exception& error) {
        WriteToStderr(std::string("tobrin-console: ") + error.what());
    }
}

}  // namespace tobrin::console
