#include "text/screening.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "text/cp_string.h"

namespace tobrin {
namespace {

// The bot's own wording, misspellings included.
constexpr std::string_view kRepeatedInput[] = {
    "powtarzasz się",
    "nie musisz mi tego dziesię razy powtarzać",
    "nie powtarzaj się",
    "nie powtarzaj dawa razy tego samego",
    "zrozumiałem cie za pierwszym razem",
    "daj se siana",
    "nie znasz innych słów?",
};

constexpr std::string_view kQuestionMark[] = {
    "czego nie rozumiesz?",
    "co mam Ci wyjaśnić?",
    "czego nie rozumiesz?",
};

constexpr std::string_view kEmptyInput[] = {
    "zatkao kakao?",
    "ale żeś sie nagadał",
    "co oznacza to milczenie?",
    "??",
};

constexpr std::string_view kGibberish[] = {
    "i wszytko jasne ;)", "pisz po polsku!", "co piszesz??", "źle ci?", "dobrze sie czujesz?", "uspokuj sie",
};

constexpr std::string_view kMashBigrams[] = {
    "sd", "ds", "fd", "df", "fg", "gf", "gh", "hg", "jh", "hj", "sd", "ds", "zx", "xz",
    "xc", "cx", "cv", "vc", "bv", "vb", "xz", "xc", "cx", "vc", "bn", "nb", "qw", "qr",
    "qr", "dc", "vf", "fv", "gf", "vg", "gb", "bg", "hn", "nh", "hf", "ht",
};
static_assert(std::size(kMashBigrams) == 40);

constexpr int kLongestWord = 16;

template <std::size_t N>
std::string_view Pick(const std::string_view (&texts)[N], RandomSource& random) {
    return texts[static_cast<std::size_t>(random.Rand()) % N];
}

void Reply(LineSink& out, std::string_view text) {
    out.Say(std::string(kBotName) + ": " + std::string(text));
}

// Splits at every single blank; a line without a blank gives itself and an empty word.
// Returns false when a word is too long to be a word.
bool SplitWords(const std::string& input, std::vector<std::string>& words) {
    bool allFit = true;
    auto add = [&](std::string word) {
        if (Length(word) > kLongestWord) {
            allFit = false;
        } else {
            words.push_back(std::move(word));
        }
    };
    if (!Contains(input, " ")) {
        add(input);
        add(std::string());
        return allFit;
    }
    words.reserve(static_cast<std::size_t>(std::count(input.begin(), input.end(), ' ')) + 1);
    std::size_t from = 0;
    for (;;) {
        const auto blank = input.find(' ', from);
        if (blank == std::string::npos) {
            add(input.substr(from));
            return allFit;
        }
        add(input.substr(from, blank - from));
        from = blank + 1;
    }
}

// Whether text holds any mash pair, in one pass over it: a long line is read once, not once
// per pair.
bool HoldsMashPair(std::string_view text) {
    static const std::vector<bool> pairs = [] {
        std::vector<bool> table(1 << 16);
        for (auto pair : kMashBigrams)
            table[static_cast<unsigned char>(pair[0]) << 8 | static_cast<unsigned char>(pair[1])] = true;
        return table;
    }();
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (pairs[static_cast<unsigned char>(text[i - 1]) << 8 | static_cast<unsigned char>(text[i])]) return true;
    }
    return false;
}

// Between 5 and 29 letters from a to y: a fresh bound is drawn before every letter.
std::string RandomLetters(RandomSource& random) {
    std::string letters;
    while (Length(letters) < random.Rand() % 25 + 5) letters += static_cast<char>(97 + random.Rand() % 25);
    return letters;
}

}  // namespace

std::string_view FindMashPair(std::string_view text) {
    for (auto pair : kMashBigrams) {
        if (Contains(text, pair)) return pair;
    }
    return {};
}

bool ScreenInput(std::string& input, TextContext& ctx, LineSink& out) {
    RandomSource& random = *ctx.random;
    ctx.inputWords.clear();
    // A leading "a " is dropped, unless the line asks the question back ("a ty").
    if (BeginsWith(input, "a ") && !Contains(input, "a ty")) DeleteAt(input, 1, 2);

    if (input == ctx.lastInput) {
        if (Contains(ctx.lastReply, "tak") || Contains(ctx.lastReply, "jasne")) {
            out.Say(std::string(kBotName) + ": tak!");
        } else if (Contains(ctx.lastReply, "nie")) {
            out.Say(std::string(kBotName) + ": nie!");
        } else {
            Reply(out, Pick(kRepeatedInput, random));
        }
        return false;
    }
    if (input == "?" || input == "??") {
        Reply(out, Pick(kQuestionMark, random));
        return false;
    }
    if (input == "..." || Length(input) < 2) {
        Reply(out, Pick(kEmptyInput, random));
        return false;
    }

    const bool wordsFit = SplitWords(input, ctx.inputWords);
    if (HoldsMashPair(input) || !wordsFit) {
        Reply(out, random.Rand() % 2 != 0 ? RandomLetters(random) : std::string(Pick(kGibberish, random)));
        return false;
    }
    return true;
}

}  // namespace tobrin
