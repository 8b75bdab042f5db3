#pragma once

// The engine's seam to whatever hosts it (the window, the terminal, the tests): the few
// controls of the conversation page it touches, and the output devices of the reply output.

#include "presentation/output_devices.h"

namespace tobrin {

/// The input line of the conversation page.
class InputBox {
public:
    virtual ~InputBox() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

/// The idle timer: a restart puts its next tick a full interval away.
class IdleTimer {
public:
    virtual ~IdleTimer() = default;
    virtual void Restart() = 0;
};

struct Host {
    Transcript& transcript;
    InputBox& input;
    IdleTimer& idleTimer;
    const Settings& settings;
    Pauser& pauser;
    ModalBox& modal;
    MessengerSession& messenger;
    AgentCharacter* character;  // null when there is no character at all
    std::ostream& progress;     // the process's progress output
};

}  // namespace tobrin
