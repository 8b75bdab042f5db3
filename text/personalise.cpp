#include "text/personalise.h"

#include <iterator>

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
    std::string result = text;
    // The search copy masks every replacement with "*", so that replaced text is not
    // replaced again and both copies keep the same positions.
    std::string search = text;
    for (bool replaced = true; replaced;) {
        replaced = false;
        for (const auto& pair : kReflections) {
            const int p = FindPos(pair.from, search);
            if (p == 0) continue;
            ReplaceAt(result, p, Length(pair.from), pair.to);
            ReplaceAt(search, p, Length(pair.from), std::string(pair.to.size(), '*'));
            replaced = true;
        }
    }
    text = std::move(result);
}

}  // namespace tobrin
