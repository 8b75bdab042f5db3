#include "text/personalise.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "text/cp_string.h"

namespace tobrin {
namespace {

// First person to second and back; written folded, like the input they are applied to.
struct Reflection {
    std::string_view from;
    std::string_view to;
};
constexpr Reflection kReflections[] = {
    {"moi", "twoi"},    {"moj", "twoj"},      {"twoi", "moi"},      {"twoj", "moj"},   {" mna", " toba"},
    {"toba", "mna"},    {"ciebie", "mnie"},   {" cie", " mnie"},    {"tobie", "mnie"}, {" mi ", " tobie "},
    {"mnie", "ciebie"}, {"bede", "bedziesz"}, {"bedziesz", "bede"}, {" mi", " ci"},    {" ci", " mi"},
    {"bylem", "byles"}, {"bylam", "bylas"},   {"jestem", "jestes"}, {"mam", "masz"},
};
static_assert(std::size(kReflections) == 19);

struct Swap {
    std::string_view from;
    std::string_view to;
};
constexpr Swap kFeminineForms[] = {{"les", "las"}, {"lem", "lam"}, {"łeś", "łaś"}, {"łem", "łam"}};

void ReplaceAt(std::string& text, int pos, int count, std::string_view piece) {
    DeleteAt(text, pos, count);
    InsertAt(text, piece, pos);
}

}  // namespace

void PersonaliseAnswer(std::string& answer, std::string_view key, std::string_view input, TextContext& ctx) {
    // Only the first brace pair is a placeholder, taken before anything changes.
    const int open = FindPos("{", answer);
    const int close = FindPos("}", answer);
    const std::string token = open == 0 || close < open ? std::string() : SubString(answer, open, close - open + 1);

    // "X" and "^" keys are looked for without the marker and the character after it.
    std::string searchKey(key);
    if (BeginsWith(searchKey, "X") || BeginsWith(searchKey, "^")) DeleteAt(searchKey, 1, 2);

    if (token == "{im}") {
        ReplaceAt(answer, open, 4, kBotName);
    } else if (token == "{im_u}") {
        ReplaceAt(answer, open, 6, ctx.userName);
    } else if (token == "{sam}") {
        ReplaceAt(answer, open, 5, ctx.userIsFemale ? "sama" : "sam");
    }

    if (ctx.userIsFemale) {
        for (const auto& swap : kFeminineForms) {
            if (const int p = FindPos(swap.from, answer)) ReplaceAt(answer, p, Length(swap.from), swap.to);
        }
    }

    if (const int p = FindPos("tobrin", answer)) ReplaceAt(answer, p, 6, ctx.userName);

    // "#": the user's words after the key, reflected. With a "$" waiting in the answer the
    // rest starts two characters earlier. A key missing from the input counts from 0.
    if (const int d = FindPos("#", answer)) {
        DeleteAt(answer, d, 1);
        const int e = FindPos(searchKey, input);
        std::string rest = Contains(answer, "$") ? SubString(input, e + Length(searchKey) - 2, Length(input))
                                                 : SubString(input, e + Length(searchKey), Length(ctx.rawInput));
        ReflectPersons(rest);
        ctx.reflectedRest = rest;
        if (Contains(ctx.reflectedRest, "?")) ctx.reflectedRest.pop_back();
        InsertAt(answer, ctx.reflectedRest, d - 1);
    }

    // "@": the user's words before the key, as typed.
    if (const int a = FindPos("@", answer)) {
        DeleteAt(answer, a, 1);
        const int f = FindPos(searchKey, input);
        InsertAt(answer, LeftPart(ctx.rawInput, f - 2), a);
    }

    if (const int s = FindPos("$", answer)) {
        DeleteAt(answer, s, 1);
        InsertAt(answer, ctx.reflectedRest, s);
    }

    InsultAnswer(answer, ctx);
}

void ReflectPersons(std::string& text) {
    // Replaced text is masked so that it is not replaced again, and each pass replaces the
    // first unmasked occurrence of every fragment, in table order, until a pass replaces
    // nothing. A fragment never spans a mask and masks only grow, so each fragment's search
    // goes on where it stopped last: all passes together cost linear time.
    constexpr std::size_t kPairs = std::size(kReflections);
    std::vector<bool> masked(text.size(), false);
    std::vector<std::pair<std::size_t, std::size_t>> replaced;  // position in text, pair
    std::array<std::size_t, kPairs> from{};
    const auto unmasked = [&masked](std::size_t at, std::size_t length) {
        return std::none_of(masked.begin() + static_cast<long>(at), masked.begin() + static_cast<long>(at + length),
                            [](bool m) { return m; });
    };
    for (bool any = true; any;) {
        any = false;
        for (std::size_t i = 0; i < kPairs; ++i) {
            const std::string_view fragment = kReflections[i].from;
            std::size_t at = text.find(fragment, from[i]);
            while (at != std::string::npos && !unmasked(at, fragment.size())) at = text.find(fragment, at + 1);
            if (at == std::string::npos) {
                from[i] = text.size();
                continue;
            }
            std::fill(masked.begin() + static_cast<long>(at), masked.begin() + static_cast<long>(at + fragment.size()), true);
            replaced.emplace_back(at, i);
            from[i] = at + fragment.size();
            any = true;
        }
    }
    std::sort(replaced.begin(), replaced.end());
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    std::size_t copied = 0;
    for (const auto& [at, i] : replaced) {
        result.append(text, copied, at - copied);
        result += kReflections[i].to;
        copied = at + kReflections[i].from.size();
    }
    result.append(text, copied);
    text = std::move(result);
}

}  // namespace tobrin
