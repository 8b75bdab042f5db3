#pragma once

// Small reactions between answers: the idle prompt after a silence, the character's protest
// when it is clicked, and the two check boxes that show the character and switch its sounds.

#include "presentation/output_devices.h"

namespace tobrin {

/// The idle timer's tick: unless "Podtrzymuj rozmowę" is off, says one of six prompts.
/// It is not an input: it neither restarts the timer nor touches the conversation.
void IdlePrompt(const OutputDevices& out);

/// A click on the character: it protests in speech only, whether shown or not.
void CharacterClicked(const OutputDevices& out);

/// "Pokazuj postac tobrina" clicked: characterShown follows the box; the character is shown
/// or hidden with its animation.
void ShowCharacterClicked(bool checked, AgentCharacter* character, bool& characterShown);

/// "Odtwarzaj dźwięki" clicked: the character's sound effects follow the box.
void PlaySoundClicked(bool checked, AgentCharacter* character);

}  // namespace tobrin
