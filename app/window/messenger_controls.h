#pragma once

// The window's controls as the Gadu-Gadu bridge sees them: the settings of "Tobrin na GG:",
// the connect button, the two messenger timers, the boxes, the character and the engine.

#include "messenger/messenger_window.h"

namespace tobrin::window {

class TFMain;

class MessengerControls : public messenger::MessengerWindow {
public:
    explicit MessengerControls(TFMain& window) : window_(window) {}

    std::string NumberText() const override;
    std::string Password() const override;
    int StatusIndex() const override;
    std::string Description() const override;
    bool GreetingOn() const override;
    std::string GreetingNumberText() const override;

    void SetButtonCaption(const std::string& caption) override;
    void SetBusyCursor(bool busy) override;
    void ShowFailureBox(const std::string& text, const std::string& caption) override;
    void ShowNotice(const std::string& text) override;
    void SetKeepAlive(bool on) override;
    void SetPumpInterval(int milliseconds) override;
    void Repaint() override;

    void HideCharacter() override;
    void ShowCharacter() override;
    void SetCharacterShown(bool shown) override;

    void SetInputText(const std::string& text) override;
    void Respond(const std::string& text) override;

    /// Runs the window's waiting events, user input aside; false once the window is to close.
    bool ProcessEvents() override;

private:
    TFMain& window_;
    bool busyCursor_ = false;
};

}  // namespace tobrin::window
