#include <iterator>

#include "text/cp_string.h"
#include "text/personalise.h"

namespace tobrin {
namespace {

constexpr int kInsultMood = -15;

// "zjebie" stands twice, so it comes up twice as often.
constexpr std::string_view kCurseWords[] = {
    "kurwo",       "huju",   "cioto", "cioto ruska", "pizdo",   "psie",   "zjebie", "cipo",   "kopo",
    "skurwysynie", "chuju",  "kurwa", "niedojebie",  "pojebie", "zjebie", "suko",   "szmato", "wypierdku mamuta",
    "kutasie",     "fjucie",
};

static_assert(std::size(kCurseWords) == 20);

std::string CurseWord(RandomSource& random) {
    return std::string(kCurseWords[random.Rand() % 20]);
}

}  // namespace

void InsultAnswer(std::string& answer, TextContext& ctx) {
    if (ctx.mood >= kInsultMood) return;
    RandomSource& random = *ctx.random;
    // The insult goes after the first "you", capitalised or not, else at the end now and then.
    int h = FindPos(" Ty ", answer);
    if (h == 0) h = FindPos(" ty ", answer);
    int l = 0;
    if (h == 0) {
        l = FindPos(" Cie ", answer);
        if (l == 0) l = FindPos(" cie ", answer);
    }
    if (h != 0) {
        DeleteAt(answer, h, 4);
        InsertAt(answer, " ty " + CurseWord(random) + " ", h);
    } else if (l != 0) {
        DeleteAt(answer, l, 5);
        InsertAt(answer, " cie " + CurseWord(random) + " ", l);
    } else if (random.Rand() % 2 == 1) {
        answer += " " + CurseWord(random);
    }
    if (random.Rand() % 3 == 1) InsertAt(answer, "kurwa ", 1);
}

}  // namespace tobrin
