#include "gesture_choice.h"

#include <array>

#include "text/cp_string.h"

namespace tobrin {

namespace {

struct EmoticonRule {
    std::string_view text;
    std::string_view alternative;  // a second text that triggers the same animation
    const char* animation;
};

constexpr std::array<EmoticonRule, 6> kEmoticons = {{
    {":)", {}, "Pleased"},
    {":D", {}, "Pleased"},
    {"^_^", {}, "Pleased"},
    {":(", {}, "Sad"},
    {":/", {}, "Sad"},
    {":P", "jestes", "LookLeft"},
}};

void MagicShow(AgentCharacter& character, Pauser& pauser, ModalBox& modal) {
    character.Play("DoMagic1");
    pauser.Pause(6000);
    modal.ShowMessage("Zaczarowane okienko Tobrina :D");
    pauser.Pause(3000);
    character.Play("Greet");
    pauser.Pause(5000);
}

void BlowKiss(AgentCharacter& character, Pauser& pauser) {
    character.Play("LookDown");
    pauser.Pause(3000);
    character.Play("Pleased");
    pauser.Pause(3000);
    character.Play("Uncertain");
    pauser.Pause(3000);
    character.Play("Pleased");
    pauser.Pause(1000);
    character.Stop();
}

// Whether text begins with word as a whole word: "no" begins "no to pa" and "no!", not
// "nowy". Bytes above ASCII count as letters, so Polish words are not cut either.
bool BeginsWithWord(std::string_view text, std::string_view word) {
    if (!BeginsWith(text, word)) return false;
    if (text.size() == word.size()) return true;
    const auto next = static_cast<unsigned char>(text[word.size()]);
    const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next >= 0x80;
    return !letter;
}

}  // namespace

std::string_view TextAfterSpeaker(std::string_view line) {
    const int colon = FindPos(":", line);
    if (colon == 0) return line;
    std::string_view rest = line.substr(static_cast<std::size_t>(colon));
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return rest;
}

void ChooseGesture(std::string_view line, AgentCharacter& character, Pauser& pauser, ModalBox& modal) {
    if (Contains(line, "<puff>")) {
        MagicShow(character, pauser, modal);
        return;
    }
    for (const auto& rule : kEmoticons) {
        if (Contains(line, rule.text) || Contains(line, rule.alternative)) character.Play(rule.animation);
    }

    // The line-start rules would never match a line that begins with its speaker, so they
    // look at the first word after it: "Tobrin: tak" acknowledges, "Tobrin: nowy" does not.
    const std::string_view said = TextAfterSpeaker(line);
    if (BeginsWithWord(said, "tak") || BeginsWithWord(said, "no")) {
        character.Play("Acknowledge");
    } else if (Contains(line, ":*")) {
        BlowKiss(character, pauser);
    } else if (Contains(line, "hah") || Contains(line, "heh")) {
        character.Play("Pleased");
        pauser.Pause(3000);
    } else if (Contains(line, " umie")) {
        character.Play("DoMagic1");
    } else if (BeginsWithWord(said, "aha")) {
        character.Play("Acknowledge");
    } else if (BeginsWithWord(said, "nie")) {
        character.Play("Decline");
    } else if (Contains(line, "przyszlosc")) {
        character.Play("Search");
    } else if (Contains(line, " ty ")) {
        character.Play("GestureDown");
    } else if (Contains(line, "pap")) {
        character.Play("Wave");
    } else if (Contains(line, "..")) {
        character.Play("Think");
    }
}

}  // namespace tobrin
