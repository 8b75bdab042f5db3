#pragma once

// A host for engine and presentation tests: every device records what reaches it, the
// character is a RecordingCharacter, and the modal box can run a callback while it is
// "open", as a window's event loop would.

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host.h"
#include "presentation/agent_character.h"
#include "presentation/output_devices.h"
#include "text/string_list.h"

namespace tobrin::test {

class MemoryTranscript : public Transcript {
public:
    void Append(const std::string& line) override { lines.Add(line); }
    StringList Lines() const override { return lines; }
    StringList lines;
};

class MemoryInput : public InputBox {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text = "Pisz";
};

class CountingIdleTimer : public IdleTimer {
public:
    void Restart() override { ++restarts; }
    int restarts = 0;
};

class RecordingPauser : public Pauser {
public:
    void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
    std::vector<int> pauses;
};

class ScriptedModalBox : public ModalBox {
public:
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        if (whileOpen) whileOpen();
    }
    std::vector<std::string> messages;
    std::function<void()> whileOpen;  // runs while the box is open
};

class FakeMessenger : public MessengerSession {
public:
    bool IsOpen() const override { return open; }
    std::uint32_t PeerNumber() const override { return peer; }
    bool Send(const std::string& text) override {
        sent.push_back(text);
        return sendSucceeds;
    }
    bool open = false;
    std::uint32_t peer = 0;
    bool sendSucceeds = true;
    std::vector<std::string> sent;
};

/// All devices of a host, and the Host seam over them.
struct TestHost {
    MemoryTranscript transcript;
    MemoryInput input;
    CountingIdleTimer idleTimer;
    Settings settings;
    RecordingPauser pauser;
    ScriptedModalBox modal;
    FakeMessenger messenger;
    RecordingCharacter character;
    std::ostringstream progress;
    Host host{transcript, input, idleTimer, settings, pauser, modal, messenger, &character, progress};

    /// Output devices for presentation tests, with shown as the character's state.
    OutputDevices Devices(RandomSource& random, const bool& shown) {
        return OutputDevices{transcript, settings, pauser, modal, messenger, &character, random, shown, progress};
    }
};

}  // namespace tobrin::test
