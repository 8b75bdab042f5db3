#include "output_line.h"

#include <string>

#include "presentation/gesture_choice.h"
#include "text/comparison_form.h"
#include "text/cp_string.h"

namespace tobrin {

void OutputLine(std::string_view line, bool reply, const OutputDevices& out) {
    // The speech engine is set anew for every line: the settings page has no event of its
    // own for it, so a change applies from the next line on.
    if (out.character) {
        out.character->SetTTSEngineID(out.settings.ttsEngine);
        if (!out.settings.speech) out.character->SetTTSEngineID("");
    }

    std::string shown(line);
    if (!out.settings.polishLetters) FoldDiacritics(shown);
    out.transcript.Append(shown);

    const int colon = FindPos(":", line);
    const std::string spoken = TextAfter(line, colon);  // keeps the blank after the colon
    if (AgentCharacter* character = out.ActingCharacter()) {
        if (!spoken.empty() && reply) character->Speak(spoken);
        ChooseGesture(line, *character, out.pauser, out.modal);
    }

    if (!reply || !out.messenger.IsOpen()) return;
    const std::string message = TextAfter(line, colon + 1);
    if (out.settings.typingDelay) out.pauser.Pause(Length(message) * out.random.Random(250));
    if (!out.messenger.Send(message)) out.progress << "nie udalo sie wyslac\n" << std::flush;
}

}  // namespace tobrin
