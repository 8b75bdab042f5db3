#pragma once

// Acting out a transcript line: emoticons and a few words in it pick the character's
// animations. Tests are case-sensitive substring searches in the whole line, speaker prefix
// included; only the four line-start rules look at the text after the prefix.

#include <string_view>

#include "presentation/output_devices.h"

namespace tobrin {

/// Plays the animations that line calls for on character, pausing through pauser; the
/// magic show also opens the modal box.
void ChooseGesture(std::string_view line, AgentCharacter& character, Pauser& pauser, ModalBox& modal);

/// Returns the text after the speaker prefix ("Tobrin: ", "Ty: "): the text after the
/// first ":" and one blank after it; the whole line when it has no ":".
std::string_view TextAfterSpeaker(std::string_view line);

}  // namespace tobrin
