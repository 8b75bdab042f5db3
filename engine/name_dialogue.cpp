/*
 * Asks the user's name and interprets the reply. AskName sets awaitingName, and the next line is
 * meant for TakeNameAnswer, which looks for a listed name, then for a refusal, then for the
 * question turned back, and otherwise remarks on an unfamiliar name. It returns true when it has
 * replied itself and false on a refusal, where it says nothing. The order matters, since the
 * refusal test needs to know which name was found.
 */
#include "name_dialogue.h"

#include <algorithm>
#include <array>
#include <string_view>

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

// Men's names that end in "a" like most women's names; the sex guess would get them wrong.
constexpr std::array<std::string_view, 19> kMenWithFeminineEnding = {
    "wuxa",  "alosza", "barnaba", "bonawentura", "boryna", "dima",  "dyzma", "grisza", "ilja",  "jarema",
    "kosma", "kostia", "kuba",    "luka",        "misza",  "sasza", "sawa",  "wania",  "zawisza"};

// The list is compared with the whole name: "anna" gives true, while "kuba" ends in "a" but is
// listed and gives false.
bool SoundsFeminine(const std::string& name) {
    return EndsWith(name, "a") &&
           std::find(kMenWithFeminineEnding.begin(), kMenWithFeminineEnding.end(), name) == kMenWithFeminineEnding.end();
}

// A refusal is looked for outside the name found, so that names holding "nie" (agnieszka,
// daniel) are not taken for one.
bool Refuses(const std::string& w, const std::string& foundName) {
    std::string rest = w;
    // For "nie, daniel" with "daniel" found, "nie, " remains and counts as a refusal; for
    // "agnieszka" nothing remains.
    if (!foundName.empty()) DeleteAt(rest, FindPos(foundName, rest), Length(foundName));
    return Contains(rest, "nie") || Contains(rest, "po co") || Contains(rest, "poco");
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

    // A line without a blank is taken as the name at once, listed or not, so an unlisted one is
    // already in userName when the unfamiliar-name remark is said.
    if (!Contains(w, " ")) {
        name = w;
        s.userName = w;
        s.awaitingName = false;
        s.nameKnown = true;
        d.ClearInput();
    }
    // The first listed name found anywhere in the line wins, so file order decides when one name
    // contains another: with "ola" listed before "karola", the line "karola" yields "ola".
    for (const std::string& line : names) {
        if (Contains(w, line)) {
            found = true;
            name = line;
            break;
        }
    }
    // Only a listed name is passed on. For a one-word line, name already holds the whole line, and
    // removing that would hide a plain "nie".
    if (Refuses(w, found ? name : std::string())) {
        s.awaitingName = false;
        s.nameKnown = true;
        return false;
    }

    if (found) {
        d.Say(KnownNameComment(d.Random().Rand() % 4, name));
        s.nameKnown = true;
        if (Contains(w, "a ty")) IntroduceSelf(d);
        if (SoundsFeminine(name)) {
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
        // The listed form replaces the raw line that a one-word answer stored above.
        s.userName = name;
        d.ClearInput();
        return true;
    }

    // The blanks on both sides keep words that merely contain "ty" from matching. They also mean
    // that the one-word branch was not taken, so awaitingName is still set.
    if (Contains(w, " ty ")) {
        // The question stays open: the next line is taken as the name again.
        IntroduceSelf(d);
        d.ClearInput();
        return true;
    }
    d.Say(kUnfamiliarName[static_cast<std::size_t>(d.Random().Rand() % 5)]);
    d.Play("Decline");
    d.Separator();
    // A one-word answer has filled name by now and keeps nameKnown set, so it skips this reset.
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
