#pragma once

// What a line passes on its way to the user: the transcript, the pauses, the modal box,
// the messenger session, the character. Hosts (the window, the terminal, the tests)
// implement the small interfaces; OutputLine reaches them through OutputDevices.

#include <cstdint>
#include <ostream>
#include <string>

#include "presentation/agent_character.h"
#include "presentation/settings.h"
#include "text/random_source.h"
#include "text/string_list.h"

namespace tobrin {

/// The conversation's transcript, the text box of the conversation page.
class Transcript {
public:
    virtual ~Transcript() = default;
    virtual void Append(const std::string& line) = 0;
    /// Returns every line, in order, as the close writes them to "rozmowa.log".
    virtual StringList Lines() const = 0;
};

/// Sleeps the calling thread; the window does not react meanwhile.
class Pauser {
public:
    virtual ~Pauser() = default;
    virtual void Pause(int milliseconds) = 0;
};

/// The simple message box with one OK button. A window host keeps dispatching its events
/// while the box is open, so a second line may arrive in the middle of a turn.
class ModalBox {
public:
    virtual ~ModalBox() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

/// The messenger session, as the reply output sees it.
class MessengerSession {
public:
    virtual ~MessengerSession() = default;
    virtual bool IsOpen() const = 0;
    /// Returns the number of the last correspondent (0 before any message arrived).
    virtual std::uint32_t PeerNumber() const = 0;
    /// Sends text to the correspondent; returns false when the library reports failure.
    virtual bool Send(const std::string& text) = 0;
};

/// A messenger that is never connected: for hosts without one.
class NoMessenger : public MessengerSession {
public:
    bool IsOpen() const override { return false; }
    std::uint32_t PeerNumber() const override { return 0; }
    bool Send(const std::string&) override { return false; }
};

struct OutputDevices {
    Transcript& transcript;
    const Settings& settings;
    Pauser& pauser;
    ModalBox& modal;
    MessengerSession& messenger;
    AgentCharacter* character;  // null when there is no character at all
    RandomSource& random;
    const bool& characterShown;  // the character is shown and acts
    std::ostream& progress;      // where a failed send is reported ("nie udalo sie wyslac")

    /// Returns the character when it is there and shown, otherwise null.
    AgentCharacter* ActingCharacter() const { return characterShown ? character : nullptr; }
};

}  // namespace tobrin
