/*
 * Checks how the desktop character is exchanged and where it goes when the page changes. A
 * recording character notes each call as a line of text, and the tests compare the whole record,
 * so a missing, extra or reordered call fails.
 */
#include "app/window/character_moves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tobrin::window {
namespace {

using ::testing::ElementsAre;

TEST(CharacterMovesTest, ChangeLoadsTheItemsCharacterAtTheOldPlace) {
    struct Case {
        int item;
        std::string load;
        std::string name;
    };
    const Case cases[] = {
        {0, "Load tobrin tobrin.acs", "Character tobrin"},
        {1, "Load al al.acs", "Character al"},  // the list says "tuvik"
        {2, "Load lorka lorka.acs", "Character lorka"},
        {3, "Load wesmo wesmo.acs", "Character wesmo"},
    };
    for (const Case& c : cases) {
        RecordingCharacter character;
        // Gives the character a known place to report. The record is cleared afterwards so that it
        // holds only the calls of the change.
        character.MoveToXY(40, 50, true);
        character.ClearCalls();
        ChangeCharacter(c.item, character);
        // The place is read before the unload, while there is still a character to ask. The new
        // one is moved while hidden and shown last, so it appears at the old place.
        EXPECT_THAT(character.Calls(), ElementsAre("GetLeft", "GetTop", "Hide false", "UnloadAll", c.load, c.name,
                                                   "MoveToXY 40 50 false", "Show false"));
    }
}

// With item -1 the old character still goes, but nothing is loaded, moved or shown.
TEST(CharacterMovesTest, ChangeWithNoItemLeavesNoCharacter) {
    RecordingCharacter character;
    ChangeCharacter(-1, character);
    EXPECT_THAT(character.Calls(), ElementsAre("GetLeft", "GetTop", "Hide false", "UnloadAll"));
}

TEST(CharacterMovesTest, PageChangePlacesTheCharacter) {
    struct Case {
        std::string caption;
        bool messengerOpen;
        bool shown;
        std::vector<std::string> calls;
    };
    // An open messenger holds back the calls for "Rozmowa" only: "Statystyki" moves the character
    // all the same. A character that is not shown gets no call on either kind of page.
    const Case cases[] = {
        {"Rozmowa", false, true, {"Show true", "MoveToSideOfObject Image1 4"}},
        {"Rozmowa", true, true, {}},
        {"Rozmowa", false, false, {}},
        {"Ustawienia", false, true, {"MoveToSideOfObject GBAgent 4"}},
        {"Baza danych", false, true, {"MoveToSideOfObject GBAgent 4"}},
        {"Statystyki", true, true, {"MoveToSideOfObject GBAgent 4"}},
        {"Ustawienia", false, false, {}},
        {"rozmowa", false, true, {"MoveToSideOfObject GBAgent 4"}},  // the caption must be exact
    };
    for (const Case& c : cases) {
        RecordingCharacter character;
        PlaceCharacterForPage(c.caption, c.messengerOpen, c.shown, character);
        EXPECT_EQ(character.Calls(), c.calls) << c.caption << " " << c.messengerOpen << " " << c.shown;
    }
}

}  // namespace
}  // namespace tobrin::window
