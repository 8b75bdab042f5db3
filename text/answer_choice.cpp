#include "text/answer_choice.h"

#include <initializer_list>
#include <vector>

#include "text/cp_string.h"

namespace tobrin {
namespace {

constexpr int kGoodMood = 30;
constexpr int kBadMood = -13;

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> pieces) {
    for (auto piece : pieces) {
        if (Contains(text, piece)) return true;
    }
    return false;
}

// A fond bot blows kisses and addresses the user; a cross one drops smileys and laughter and
// addresses the user or asks back.
bool FitsMood(std::string_view answer, int mood) {
    if (mood >= kGoodMood) return !Contains(answer, ":P") && ContainsAny(answer, {":*", "Ty", "ciebie", "{im_u}"});
    if (mood <= kBadMood) {
        return !ContainsAny(answer, {":)", ":D", ":*", "heh", "{im_u}"}) &&
               ContainsAny(answer, {"sie", "ty", "Cie", "Ty", "cie", "?"});
    }
    return false;
}

}  // namespace

int CountAlternatives(std::string_view text, char separator) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == separator) ++count;
    }
    return count == 0 ? 1 : count;
}

int ChooseAlternative(std::string_view answers, TextContext& ctx) {
    if (ctx.mood >= kGoodMood || ctx.mood <= kBadMood) return ChooseByMood(answers, ctx);
    // One more than the count, so that a single answer is drawn as 1 or 2 (both take it).
    const int range = CountAlternatives(answers, ';') + 1;
    if (ctx.randomChoice) return ctx.random->Random(range) + 1;
    const int t = ctx.rotationCounter % range + 1;
    ++ctx.rotationCounter;
    return t;
}

std::string TakeAlternative(std::string_view answers, int t, std::string reply) {
    // The rest is a view moved along the list, so that a long list is read once.
    std::string_view rest = answers;
    for (int k = 0; k != t;) {
        ++k;
        if (rest.empty()) break;
        const std::size_t p = rest.find(';');
        if (p == std::string_view::npos) {
            reply.clear();  // a last alternative without ";" reads as empty
            break;
        }
        reply = std::string(rest.substr(0, p));
        rest.remove_prefix(p + 1);
    }
    return reply;
}

int ChooseByMood(std::string_view answers, TextContext& ctx) {
    const int fallback = ctx.random->Random(CountAlternatives(answers, ';') + 1) + 1;
    std::vector<int> candidates;
    std::string_view rest = answers;
    for (int k = 1; !rest.empty(); ++k) {
        const std::size_t p = rest.find(';');
        if (FitsMood(p == std::string_view::npos ? std::string_view() : rest.substr(0, p), ctx.mood))
            candidates.push_back(k);
        if (p == std::string_view::npos) break;
        rest.remove_prefix(p + 1);
    }
    if (candidates.empty()) return fallback;
    return candidates[static_cast<std::size_t>(ctx.random->Rand()) % candidates.size()];
}

void UpdateMood(std::string_view input, int lineIndex, TextContext& ctx) {
    if (ctx.tables != nullptr && ctx.tables->sections.InCurses(lineIndex)) {
        ctx.mood -= 2;
        return;
    }
    struct Step {
        std::string_view text;
        int change;
    };
    static constexpr Step kSteps[] = {
        {":*", 3}, {":D", 2}, {":)", 1}, {";)", 1}, {"tobrin", 1}, {"ty", 1}, {"heh", 1}, {"hah", 1},
    };
    for (const auto& step : kSteps) {
        if (Contains(input, step.text)) {
            ctx.mood += step.change;
            return;
        }
    }
}

}  // namespace tobrin
