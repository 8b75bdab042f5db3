#pragma once

// A bot for measurements: its devices keep nothing and never wait, and it starts up on the
// knowledge files of a directory.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/dialogue.h"
#include "engine/startup_shutdown.h"
#include "text/random_source.h"

namespace tobrin::bench {

class NullTranscript : public Transcript {
public:
    void Append(const std::string&) override { ++lines; }
    StringList Lines() const override { return {}; }
    long lines = 0;
};
class NullInput : public InputBox {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};
class NullTimer : public IdleTimer {
public:
    void Restart() override {}
};
class NullPauser : public Pauser {
public:
    void Pause(int) override {}
};
class NullBox : public ModalBox {
public:
    void ShowMessage(const std::string&) override {}
};

struct QuietBot {
    /// Starts up in dir; literal searches the tables line by line, as the reference does.
    QuietBot(const std::filesystem::path& dir, bool literal) : random(1) {
        std::filesystem::current_path(dir);
        state.tables = &tables;
        state.random = &random;
        state.literalLookups = literal;
        dialogue = std::make_unique<Dialogue>(state, host);
        RunStartup(*dialogue);
    }
    /// Answers line as typed and sent.
    void Send(const std::string& line) {
        input.text = line;
        SendLine(*dialogue);
    }
    KnowledgeTables tables;
    SeededRandom random;
    ConversationState state;
    NullTranscript transcript;
    NullInput input;
    NullTimer timer;
    Settings settings;
    NullPauser pauser;
    NullBox box;
    NoMessenger messenger;
    std::ostringstream progress;
    Host host{transcript, input, timer, settings, pauser, box, messenger, nullptr, progress};
    std::unique_ptr<Dialogue> dialogue;
};

}  // namespace tobrin::bench
