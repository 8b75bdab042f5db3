/*
 * Reacts to the idle timer, to clicks on the character and to two check boxes. An idle prompt
 * takes the same path as a bot reply, through OutputLine, while the protest at a click goes
 * straight to the character and so leaves no line in the transcript.
 */
#include "idle_prompt.h"

#include <array>
#include <string>

#include "presentation/output_line.h"
#include "text/text_context.h"

namespace tobrin {

namespace {

constexpr std::array<const char*, 6> kIdlePrompts = {
    "jesteś?", "żyjesz?", "napisz coś ciekawego", "jesteś tam jeszcze?", "czemu nic nie piszesz?", "??",
};

}  // namespace

void IdlePrompt(const OutputDevices& out) {
    if (!out.settings.keepTalking) return;
    const char* prompt = kIdlePrompts[static_cast<std::size_t>(out.random.Rand() % 6)];
    OutputLine(std::string(kBotName) + ": " + prompt, true, out);
    // Asked for after OutputLine, so that the gesture queues behind the spoken words; a hidden
    // character gets neither.
    if (AgentCharacter* character = out.ActingCharacter()) character->Play("GetAttention");
}

void CharacterClicked(const OutputDevices& out) {
    if (!out.character) return;
    out.character->SetTTSEngineID(out.settings.ttsEngine);
    if (!out.settings.speech) out.character->SetTTSEngineID("");
    out.character->Speak("hej uważaj z tym kursorem|gdzie mnie macasz? :P|hej to łaskocze!!");
}

void ShowCharacterClicked(bool checked, AgentCharacter* character, bool& characterShown) {
    characterShown = checked;
    if (!character) return;
    if (checked) {
        character->Show(false);
    } else {
        character->Hide(false);
    }
}

void PlaySoundClicked(bool checked, AgentCharacter* character) {
    if (character) character->SetSoundEffectsOn(checked);
}

}  // namespace tobrin
