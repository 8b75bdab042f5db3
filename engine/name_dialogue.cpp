#include "name_dialogue.h"

#include <array>

#include "knowledge/knowledge_files.h"
#include "text/cp_string.h"

namespace tobrin {

namespace {

constexpr std::array<const char*, 4> kNameQuestions = {"jak sie nazywasz?", "jak masz na imie?", "podaj mi swoje imie",
                                                       "przedstaw sie"};

constexpr std::array<const char*, 5> kUnfamiliarName = {
    "hmm nie znam takiego imienia",
    "nie znam takiego imienia to chyba twoja ksywka",
    "masz nietypowe imie",
    "jesteś pierwsza osoba o takim imieniu z ktorą gadam",
    "chyba coś nie tak z tym imieniem",
};

std::string KnownNameComment(int index, const std::string& name) {
    switch (index) {
        case 0:
            return name + " to bardzo ładne imie :D";
        case 1:
            return "hmm " + name + " tak znam takie imie";
        case 2:
            return name + "... bardzo ładnie sie nazywasz";
        default:
            return name + ", już rozmawiałem z kimś takim";
    }
}

void IntroduceSelf(Dialogue& d) {
    d.Say("ja jestem " + std::string(kBotName));
}

}  // namespace

void AskName(Dialogue& d) {
    d.Say(kNameQuestions[static_cast<std::size_t>(d.Random().Rand() % 4)]);
    d.Separator();
    d.Play("GetAttention");
    d.state.awaitingName = true;
    d.ClearInput();
}

bool TakeNameAnswer(Dialogue& d, const std::string& w) {
    ConversationState& s = d.state;
    std::string name;
    bool found = false;
    const StringList names = LoadNamesFile();

    if (!Contains(w, " ")) {
        name = w;
        s.userName = w;
        s.awaitingName = false;
        s.nameKnown = true;
        d.ClearInput();
    }
    for (const std::string& line : names) {
        if (Contains(w, line)) {
            found = true;
            name = line;
            break;
        }
    }
    if (Contains(w, "nie") || Contains(w, "po co") || Contains(w, "poco")) {
        s.awaitingName = false;
        s.nameKnown = true;
        return false;
    }

    if (found) {
        d.Say(KnownNameComment(d.Random().Rand() % 4, name));
        s.nameKnown = true;
        if (Contains(w, "a ty")) IntroduceSelf(d);
        if (EndsWith(name, "a") && name != "wuxa") {
            d.Output(std::string(kBotName) +
                         ": Widze, że jestes kobietą, cieszy mnie to bardzo lubie rozmawiać z kobietami :)",
                     true);
            d.Play("Pleased");
            s.userIsFemale = true;
        } else {
            s.userIsFemale = false;
        }
        d.Separator();
        s.awaitingName = false;
        s.userName = name;
        d.ClearInput();
        return true;
    }

    if (Contains(w, " ty ")) {
        // The question stays open: the next line is taken as the name again.
        IntroduceSelf(d);
        d.ClearInput();
        return true;
    }
    d.Say(kUnfamiliarName[static_cast<std::size_t>(d.Random().Rand() % 5)]);
    d.Play("Decline");
    d.Separator();
    if (name.empty()) {
        // An answer with blanks and no known name: start again after the next fallback.
        s.nameKnown = false;
        s.fallbackSeen = false;
        s.awaitingName = false;
        d.ClearInput();
    }
    return true;
}

}  // namespace tobrin
