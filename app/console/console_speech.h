#pragma once

// Speech in the terminal: with --speak or --speech-wav the terminal gets a character that
// speaks the bot's lines (and records its calls like the traced one).

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "app/console/console_options.h"
#include "app/speech/threaded_speaker.h"
#include "presentation/agent_character.h"
#include "text/random_source.h"

namespace tobrin::console {

/// Speaks every Speak with the speaker and returns once it is spoken, so that the lines are
/// heard one after another and in full; "|" alternatives are chosen among at random.
class SpeakingCharacter : public RecordingCharacter {
public:
    SpeakingCharacter(Listener listener, speech::ThreadedSpeaker& speaker, std::unique_ptr<RandomSource> random);

    void SetTTSEngineID(const std::string& id) override;
    void Speak(const std::string& text) override;

private:
    speech::ThreadedSpeaker& speaker_;
    std::unique_ptr<RandomSource> random_;
    std::string engineId_;
};

/// Opens the speaker that the options ask for, or returns null without speech. A relative
/// --speech-wav directory is taken from the current directory, so call this before -C.
std::unique_ptr<speech::ThreadedSpeaker> OpenSpeaker(const Options& options, std::ostream& progress);

/// The terminal's character: a speaking one with a speaker, a recording one with
/// --agent-trace (its calls go to standard error), otherwise none.
std::unique_ptr<AgentCharacter> MakeConsoleCharacter(const Options& options, speech::ThreadedSpeaker* speaker);

}  // namespace tobrin::console
