/*
 * Swaps the desktop character for another from a table, and moves a shown character beside the
 * control that belongs to the current page.
 */
#include "character_moves.h"

#include <iterator>

namespace tobrin::window {

void ChangeCharacter(int item, AgentCharacter& character) {
    // Read before the old character is unloaded, so that the new one appears in the same place.
    const int left = character.GetLeft();
    const int top = character.GetTop();
    character.Hide(false);
    character.UnloadAll();
    // An item outside the table leaves no character loaded.
    if (item < 0 || item >= static_cast<int>(std::size(kCharacterItems))) return;
    const CharacterItem& chosen = kCharacterItems[item];
    character.Load(chosen.name, chosen.file);
    character.Character(chosen.name);
    character.MoveToXY(left, top, false);
    character.Show(false);
}

void PlaceCharacterForPage(const std::string& caption, bool messengerOpen, bool characterShown,
                           AgentCharacter& character) {
    if (caption == "Rozmowa") {
        if (messengerOpen || !characterShown) return;
        character.Show(true);
        character.MoveToSideOfObject("Image1", 4);
        return;
    }
    if (characterShown) character.MoveToSideOfObject("GBAgent", 4);
}

}  // namespace tobrin::window
