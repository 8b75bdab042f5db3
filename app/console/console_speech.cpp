/*
 * Builds the speaking side of the terminal from the options. OpenSpeaker yields a speaker or null,
 * and MakeConsoleCharacter turns that into a speaking character, a recording one or none. The
 * speaking character holds only a reference to the speaker, so the speaker has to outlive it.
 */
#include "console_speech.h"

#include <filesystem>

#include "app/console/console_host.h"
#include "app/speech/espeak_speaker.h"
#include "presentation/settings.h"
#include "presentation/speech/alternatives.h"

namespace tobrin::console {

SpeakingCharacter::SpeakingCharacter(Listener listener, speech::ThreadedSpeaker& speaker,
                                     std::unique_ptr<RandomSource> random)
    : RecordingCharacter(std::move(listener)),
      speaker_(speaker),
      random_(std::move(random)),
      engineId_(kDefaultTtsEngine) {}

void SpeakingCharacter::SetTTSEngineID(const std::string& id) {
    RecordingCharacter::SetTTSEngineID(id);
    engineId_ = id;
}

void SpeakingCharacter::Speak(const std::string& text) {
    RecordingCharacter::Speak(text);
    // The recorder above got the text with its alternatives; the speaker gets only the one picked
    // here.
    const std::string said = PickAlternative(text, *random_);
    if (said.empty()) return;  // refused, as the character refuses an empty text
    speaker_.Speak(said, engineId_);
    speaker_.WaitUntilSilent();
}

std::unique_ptr<speech::ThreadedSpeaker> OpenSpeaker(const Options& options, std::ostream& progress) {
    // A WAV directory takes precedence: with --speak given as well, the device branch below is not
    // reached.
    if (!options.speechWav.empty()) {
        const std::filesystem::path directory = std::filesystem::absolute(options.speechWav);
        std::error_code ignored;  // a directory that cannot be made is reported at the first line
        std::filesystem::create_directories(directory, ignored);
        return speech::MakeWavSpeaker(directory, progress);
    }
    if (options.speak) return speech::MakeDeviceSpeaker(options.soundDevice, progress);
    return nullptr;
}

std::unique_ptr<AgentCharacter> MakeConsoleCharacter(const Options& options, speech::ThreadedSpeaker* speaker) {
    RecordingCharacter::Listener trace;
    // Without --agent-trace the listener stays empty, and a speaking character is still built with
    // it.
    if (options.agentTrace) trace = [](const std::string& call) { WriteToStderr(call); };
    // With --seed the picks among alternatives repeat from run to run too.
    if (speaker) {
        // A generator of its own, so that speaking does not change the conversation's draws.
        auto random = options.seed ? std::make_unique<SeededRandom>(*options.seed) : std::make_unique<SeededRandom>();
        return std::make_unique<SpeakingCharacter>(std::move(trace), *speaker, std::move(random));
    }
    if (options.agentTrace) return std::make_unique<RecordingCharacter>(std::move(trace));
    return nullptr;
}

}  // namespace tobrin::console
