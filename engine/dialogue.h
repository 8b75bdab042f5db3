#pragma once

// What every stage of the reply pipeline works with: the conversation state, the knowledge
// tables it points to, and the host. Also the one place where an event that arrives while
// another runs (through the modal box) is held until that one has ended.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/conversation_state.h"
#include "engine/host.h"
#include "engine/turn_explainer.h"
#include "presentation/output_devices.h"

namespace tobrin {

class Dialogue {
public:
    /// state.tables and state.random must be set.
    Dialogue(ConversationState& state, Host& host);
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

    ConversationState& state;
    Host& host;

    KnowledgeTables& Tables() const { return *state.tables; }
    RandomSource& Random() const { return *state.random; }
    const Settings& CurrentSettings() const { return host.settings; }
    const OutputDevices& Devices() const { return devices_; }

    /// OutputLine(line, reply).
    void Output(std::string_view line, bool reply);
    /// Says text as a bot line ("Tobrin: " + text, reply true).
    void Say(std::string_view text);
    /// Notes a thought: the bot line is shown and gestured, neither spoken nor sent.
    void Note(std::string_view text);
    /// The empty separator line, as a reply.
    void Separator();
    /// Plays an animation while the character is shown.
    void Play(const std::string& animation);
    /// Shows a thought balloon while the character is shown.
    void Think(const std::string& text);
    /// Empties the input line.
    void ClearInput();
    /// Tells the explainer, if one is attached, which stage answered or what was decided.
    void Explain(std::string_view what) const {
        if (explainer) explainer->Stage(what);
    }

    /// Told why the bot answers as it does; null when nobody asks.
    TurnExplainer* explainer = nullptr;

    /// Runs event now; while another event runs, holds it and runs it when that one has
    /// ended, in order of arrival. An error of an event is rethrown once the held events
    /// have run, so none is lost.
    void RunOrHold(std::function<void()> event);
    bool EventRunning() const { return eventRunning_; }

private:
    OutputDevices devices_;
    bool eventRunning_ = false;
    std::deque<std::function<void()>> held_;
};

}  // namespace tobrin
