#pragma once

// What the settings and the page tabs do with the character: the change of character from
// the list "Przemiana", and its place when the page changes.

#include <string>

#include "presentation/agent_character.h"

namespace tobrin::window {

/// The list shows one name and loads another for item 1.
struct CharacterItem {
    const char* shown;
    const char* name;
    const char* file;
};
inline constexpr CharacterItem kCharacterItems[] = {
    {"tobrin", "tobrin", "tobrin.acs"},
    {"tuvik", "al", "al.acs"},
    {"lorka", "lorka", "lorka.acs"},
    {"wesmo", "wesmo", "wesmo.acs"},
};

/// Replaces the character by the one of item, at the old one's place. With no item
/// selected (-1) the old one is gone and none comes.
void ChangeCharacter(int item, AgentCharacter& character);

/// The page with caption became active: on "Rozmowa" the character returns, fast, to the
/// centre of the backdrop (unless a messenger session is open or it is hidden); on any other
/// page a shown character moves to the centre of the group "Wybrana postać:".
void PlaceCharacterForPage(const std::string& caption, bool messengerOpen, bool characterShown,
                           AgentCharacter& character);

}  // namespace tobrin::window
