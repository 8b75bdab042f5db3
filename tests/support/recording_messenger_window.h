/*
 * Stands in for the messenger's window without any user interface. Queries are answered from
 * public fields that a test sets, and commands become text entries in one log, so their order can
 * be compared. Optional callbacks let a test act in the middle of a call, as a user or the engine
 * would.
 */
#pragma once

// A messenger host for tests: the settings are fields, and everything the bridge does to
// the window is written to one log, in order, one entry a call.

#include <functional>
#include <string>
#include <vector>

#include "messenger/messenger_window.h"

namespace tobrin::test {

class RecordingMessengerWindow : public messenger::MessengerWindow {
public:
    std::string NumberText() const override { return number; }
    std::string Password() const override { return password; }
    int StatusIndex() const override { return statusIndex; }
    std::string Description() const override { return description; }
    bool GreetingOn() const override { return greeting; }
    std::string GreetingNumberText() const override { return greetingNumber; }

    void SetButtonCaption(const std::string& text) override { Log("caption " + text); }
    void SetBusyCursor(bool busy) override { Log(busy ? "cursor busy" : "cursor arrow"); }
    void ShowFailureBox(const std::string& text, const std::string& caption) override {
        // The entry is written before the callback runs, so whatever happens while the box is open
        // comes after it in the log. The caption goes first, although it is the second argument.
        Log("box " + caption + ": " + text);
        // An empty std::function throws when called, hence the check here and at the other
        // callbacks.
        if (whileOpen) whileOpen();
    }
    void ShowNotice(const std::string& text) override {
        Log("notice " + text);
        if (whileOpen) whileOpen();
    }
    void SetKeepAlive(bool on) override { Log(on ? "keep-alive on" : "keep-alive off"); }
    void SetPumpInterval(int milliseconds) override {
        interval = milliseconds;
        Log("interval " + std::to_string(milliseconds));
    }
    void Repaint() override { Log("repaint"); }
    void HideCharacter() override { Log("hide"); }
    void ShowCharacter() override { Log("show"); }
    void SetCharacterShown(bool shown) override {
        characterShown = shown;
        Log(shown ? "shown true" : "shown false");
    }
    void SetInputText(const std::string& text) override { Log("input " + text); }
    void Respond(const std::string& text) override {
        Log("respond " + text);
        if (onRespond) onRespond(text);
    }
    bool ProcessEvents() override {
        ++processed;
        // Waits are counted in processed rather than logged. Without a callback the answer is
        // true.
        return whileLoggingIn ? whileLoggingIn() : true;
    }

    // Public, so a test's callbacks can put their own entries between those of the window.
    void Log(const std::string& entry) { log.push_back(entry); }

    std::string number = "1234";
    std::string password = "tajne haslo";
    int statusIndex = 0;
    std::string description;
    bool greeting = false;
    std::string greetingNumber = "0";

    std::vector<std::string> log;
    bool characterShown = true;
    // Holds the last interval set; the log keeps the earlier ones.
    int interval = 10000;
    int processed = 0;
    std::function<void()> whileOpen;                    // runs while a box is open
    std::function<bool()> whileLoggingIn;               // runs at every wait of a login
    std::function<void(const std::string&)> onRespond;  // the engine's answer
};

}  // namespace tobrin::test
