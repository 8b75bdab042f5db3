#pragma once

// What the messenger bridge needs of its host: the settings it reads, the controls it
// changes, and the engine it hands received messages to. The window and the terminal
// implement it. Texts are code page 1250.
//
// A window host makes the bridge with LibgaduMessenger (progress to standard output, the
// trace to standard error when TraceFromEnvironment says so), gives the bridge to the
// engine's Host as its MessengerSession, and calls ButtonClick from the connect button,
// PumpTick from the pump timer (whose interval SetPumpInterval sets) and PingTick from the
// keep-alive timer (which SetKeepAlive starts and stops).

#include <string>

namespace tobrin::messenger {

class MessengerWindow {
public:
    virtual ~MessengerWindow() = default;

    // The settings page, read when a login starts.
    virtual std::string NumberText() const = 0;          // the messenger number
    virtual std::string Password() const = 0;            // never written anywhere
    virtual int StatusIndex() const = 0;                 // item of the status list, -1 for none
    virtual std::string Description() const = 0;         // the status description
    virtual bool GreetingOn() const = 0;                 // "Zacznij rozmowę" ticked
    virtual std::string GreetingNumberText() const = 0;  // whom the greeting goes to

    // The window's controls and timers.
    virtual void SetButtonCaption(const std::string& caption) = 0;
    virtual void SetBusyCursor(bool busy) = 0;  // hourglass, or the arrow again
    /// A modal box with one OK button; returns when it has been closed.
    virtual void ShowFailureBox(const std::string& text, const std::string& caption) = 0;
    /// The simple modal notice; returns when it has been closed.
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void SetKeepAlive(bool on) = 0;  // the keep-alive timer
    virtual void SetPumpInterval(int milliseconds) = 0;
    virtual void Repaint() = 0;

    // The character and the engine's flag that it is shown.
    virtual void HideCharacter() = 0;
    virtual void ShowCharacter() = 0;  // with its showing animation
    virtual void SetCharacterShown(bool shown) = 0;

    // The engine.
    virtual void SetInputText(const std::string& text) = 0;
    virtual void Respond(const std::string& text) = 0;

    /// Called again and again while a login waits for the server, so that the host keeps
    /// painting and its timers keep running; returns false to give the login up.
    virtual bool ProcessEvents() = 0;
};

}  // namespace tobrin::messenger
