/*
 * Sends the bot's lines and gestures to the host's devices and runs events one at a time. Speech,
 * notes and separators all pass through Output, while gestures are skipped when no character is
 * acting. RunOrHold queues an event raised inside another, so that it does not change the
 * conversation state halfway through a turn.
 */
#include "dialogue.h"

#include <exception>

#include "presentation/output_line.h"

namespace tobrin {

Dialogue::Dialogue(ConversationState& s, Host& h)
    : state(s), host(h), devices_{h.transcript, h.settings, h.pauser,         h.modal,   h.messenger,
                                  h.character,  *s.random,  s.characterShown, h.progress} {}

void Dialogue::Output(std::string_view line, bool reply) {
    OutputLine(line, reply, devices_);
}

void Dialogue::Say(std::string_view text) {
    Output(std::string(kBotName) + ": " + std::string(text), true);
}

void Dialogue::Note(std::string_view text) {
    Output(std::string(kBotName) + ": " + std::string(text), false);
}

void Dialogue::Separator() {
    Output("", true);
}

void Dialogue::Play(const std::string& animation) {
    if (AgentCharacter* character = devices_.ActingCharacter()) character->Play(animation);
}

void Dialogue::Think(const std::string& text) {
    if (AgentCharacter* character = devices_.ActingCharacter()) character->Think(text);
}

void Dialogue::ClearInput() {
    host.input.SetText("");
}

void Dialogue::RunOrHold(std::function<void()> event) {
    if (eventRunning_) {
        held_.push_back(std::move(event));
        return;
    }
    // The flag stays set while the queue drains, so an event raised by a held one joins the back:
    // if A holds B and C, and B holds D, they run as A, B, C, D.
    eventRunning_ = true;
    std::exception_ptr firstError;
    auto run = [&firstError](const std::function<void()>& e) {
        try {
            e();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    };
    run(event);
    while (!held_.empty()) {
        std::function<void()> next = std::move(held_.front());
        held_.pop_front();
        run(next);
    }
    // Cleared before the rethrow; otherwise every later event would be held and never run.
    eventRunning_ = false;
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace tobrin
