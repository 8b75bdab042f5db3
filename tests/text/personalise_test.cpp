/*
 * Pins down how an answer template becomes the text that is said: placeholders, feminine forms,
 * the #, $ and @ markers that quote the user, the swapping of grammatical persons, and insults at
 * low mood. Most tests are tables run through Fill, which hands a copy of the answer to
 * PersonaliseAnswer together with the shared context. That context carries state from call to
 * call, notably reflectedRest, so rows set the fields they depend on. ReflectPersons is also
 * compared with a slow reference, and a last run feeds random text through the whole.
 */
#include "text/personalise.h"

#include <gtest/gtest.h>

#include <random>

#include "support/scripted_random.h"

namespace tobrin {
namespace {

using test::ScriptedRandom;

// ctx_ only points at random_, which lives in the same object. GoogleTest builds a new fixture for
// each test, so changes to the context reach later rows but not later tests.
class Personalise : public ::testing::Test {
protected:
    Personalise() { ctx_.random = &random_; }

    std::string Fill(std::string answer, std::string_view key = "", std::string_view input = "") {
        PersonaliseAnswer(answer, key, input, ctx_);
        return answer;
    }

    ScriptedRandom random_;
    TextContext ctx_;
};

// An unknown name inside the braces leaves the answer as it stands, and {im_u} has a canned reply
// for a user who has given no name.
TEST_F(Personalise, PlaceholdersFillTheFirstBracePairOnly) {
    struct Case {
        const char* answer;
        bool female;
        const char* expected;
    };
    const Case cases[] = {
        {"czesc {im}, co slychac", false, "czesc Tobrin, co slychac"},
        {"{im} i {im}", false, "Tobrin i {im}"},
        {"jak masz na imie, {im_u}?", false, "jak masz na imie, ...hmm nie podales mi swojego imienia?"},
        {"zrobisz to {sam}?", false, "zrobisz to sam?"},
        {"zrobisz to {sam}?", true, "zrobisz to sama?"},
        {"{sam} i {im}", false, "sam i {im}"},
        {"a} {im}", false, "a} {im}"},  // the closing brace before the opening one: no token
        {"a {im", false, "a {im"},
        {"{nieznany}", false, "{nieznany}"},
    };
    for (const auto& c : cases) {
        ctx_.userIsFemale = c.female;
        EXPECT_EQ(Fill(c.answer), c.expected) << c.answer;
    }
    ctx_.userName = "Ala";
    EXPECT_EQ(Fill("hej {im_u}!"), "hej Ala!");
}

// Each form is replaced once, at its first place, and has its own turn: in "les lem łeś łem les"
// four forms change and only the second les stays.
TEST_F(Personalise, FeminineFormsAndTheBotsNameChangeTheirFirstOccurrence) {
    struct Case {
        const char* answer;
        bool female;
        const char* expected;
    };
    const Case cases[] = {
        {"byłeś tam? byłeś?", true, "byłaś tam? byłeś?"},
        {"byłem tam", true, "byłam tam"},
        {"zrobiles to, zrobiles", true, "zrobilas to, zrobiles"},
        {"zrobilem", true, "zrobilam"},
        {"les lem łeś łem les", true, "las lam łaś łam les"},
        {"byłeś tam? zrobilem", false, "byłeś tam? zrobilem"},
        {"tobrin i tobrin", false, "Ala i tobrin"},
    };
    ctx_.userName = "Ala";
    for (const auto& c : cases) {
        ctx_.userIsFemale = c.female;
        EXPECT_EQ(Fill(c.answer), c.expected) << c.answer;
    }
}

// The rest is the input after the key, " moj rower", with persons swapped. It goes in before the
// blank in front of #, giving "lubisz" + " twoj rower" + " " + "?". A key with "X " in front gives
// the same rest.
TEST_F(Personalise, HashSplicesTheReflectedRestBeforeTheCharacterInFront) {
    ctx_.rawInput = "ja lubię mój rower";
    for (const char* key : {"lubie", "X lubie"}) {
        EXPECT_EQ(Fill("dlaczego lubisz #?", key, "ja lubie moj rower"), "dlaczego lubisz twoj rower ?") << key;
        EXPECT_EQ(ctx_.reflectedRest, " twoj rower");
    }
    // A later "$" without a "#" quotes the stored rest.
    EXPECT_EQ(Fill("a $?", "cokolwiek", "nic"), "a  twoj rower?");
}

// Positions count from one and a missing key counts as 0: for "pies" in "mam kota" the rest starts
// at character 0 + 4, the blank. With "$" waiting, "z" in "abc" gives 0 + 1 - 2, which lies before
// the start, so the whole text is taken. The cut to the raw length comes before the swap: two
// characters of " moj rower" are " m", where swapping first would give " t".
TEST_F(Personalise, MarkerPositionsFollowTheEdgeRules) {
    struct Case {
        const char* answer;
        const char* key;
        const char* input;
        const char* raw;
        const char* expected;
        const char* rest;
    };
    const Case cases[] = {
        // With a "$" waiting, the rest starts two characters before the end of the key.
        {"#$ naprawde?", "lubie", "ja lubie moj rower", "ja lubie moj rower", "ie twoj rowerie twoj rower naprawde?",
         "ie twoj rower"},
        // A rest holding "?" loses its last character, whatever it is.
        {"# ok", "lubisz", "czy lubisz koty?", "czy lubisz koty?", " koty ok", " koty"},
        {"#", "lubisz", "lubisz ? tak", "lubisz ? tak", " ? ta", " ? ta"},
        // The rest is cut at the length of the raw input.
        {"ty #.", "lubie", "ja lubie moj rower", "xy", "ty m .", " m"},
        // A key that is not in the input counts from position 0.
        {"#", "pies", "mam kota", "mam kota", " kota", " kota"},
        {"#$", "z", "abc", "abc", "abcabc", "abc"},
        {"#", "", "", "", "", ""},
        {"#$", "X", "", "", "", ""},
    };
    for (const auto& c : cases) {
        ctx_.rawInput = c.raw;
        // An old value shows that # overwrites the stored rest even when the new one is empty.
        ctx_.reflectedRest = "stare";
        EXPECT_EQ(Fill(c.answer, c.key, c.input), c.expected) << c.answer << " / " << c.key << " / " << c.input;
        EXPECT_EQ(ctx_.reflectedRest, c.rest) << c.answer << " / " << c.key << " / " << c.input;
    }
}

// The key is looked up in the input, but the text is copied from rawInput, so capitals survive.
// The copy stops one character short of the key, which drops the blank: offset 8 gives the 7
// characters of "Wczoraj", "bie" at offset 2 gives "L", and offsets 0 and 1 give nothing.
TEST_F(Personalise, AtQuotesTheRawInputBeforeTheKey) {
    struct Case {
        const char* key;
        const char* input;
        const char* raw;
        const char* expected;
    };
    const Case cases[] = {
        {"lubie", "wczoraj lubie koty", "Wczoraj lubię koty", "Wczoraj? dlaczego"},
        {"lubie", "lubie koty", "Lubię koty", "? dlaczego"},  // the key first: nothing
        {"ubie", "lubie koty", "Lubię koty", "? dlaczego"},
        {"bie", "lubie koty", "Lubię koty", "L? dlaczego"},
        {"pies", "lubie koty", "Lubię koty", "? dlaczego"},  // not in the input
        {"lubie", "wczoraj lubie koty", "", "? dlaczego"},
    };
    for (const auto& c : cases) {
        ctx_.rawInput = c.raw;
        EXPECT_EQ(Fill("@? dlaczego", c.key, c.input), c.expected) << c.key << " / " << c.input;
    }
}

TEST(ReflectPersons, SwapsPersonsOncePerPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"moj brat i moj kot", "twoj brat i twoj kot"},
        {"kocham cie", "kocham mnie"},
        {"o tobie", "o mnie"},
        {" ciasto", " miasto"},  // fragments match inside words
        {"twoj", "moj"},
        {"moi", "twoi"},     // not turned back by "twoi"
        {"ciebie", "mnie"},  // not turned on by "mnie"
        {"mnie", "ciebie"},
        {"z mna", "z toba"},
        {"z toba", "z mna"},
        {"daj mi to", "daj tobie to"},
        {"daj mi", "daj ci"},
        {"bede", "bedziesz"},
        {"bedziesz", "bede"},
        {"bylem i bylam", "byles i bylas"},
        {"jestem", "jestes"},
        {"jestes", "jestes"},
        {"mam kota", "masz kota"},
        {"masz", "masz"},  // the verb pairs only turn one way
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReflectPersons(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// The passes as written: every pass searches each fragment from the start of the masked copy.
std::string ReflectPassByPass(const std::string& text) {
    static const std::pair<std::string, std::string> pairs[] = {
        {"moi", "twoi"},    {"moj", "twoj"},      {"twoi", "moi"},      {"twoj", "moj"},   {" mna", " toba"},
        {"toba", "mna"},    {"ciebie", "mnie"},   {" cie", " mnie"},    {"tobie", "mnie"}, {" mi ", " tobie "},
        {"mnie", "ciebie"}, {"bede", "bedziesz"}, {"bedziesz", "bede"}, {" mi", " ci"},    {" ci", " mi"},
        {"bylem", "byles"}, {"bylam", "bylas"},   {"jestem", "jestes"}, {"mam", "masz"}};
    // search mirrors result with each replaced stretch starred out. There are as many stars as the
    // new text has characters, so both strings keep the same length and an offset found in one
    // fits the other.
    std::string result = text, search = text;
    // A pass replaces at most one place per fragment, so "moj brat i moj kot" needs two passes and
    // a third that finds nothing. The loop ends because stars match no fragment and each
    // replacement uses up some of the original text.
    for (bool replaced = true; replaced;) {
        replaced = false;
        // The order of the pairs matters: "ciebie" is tried before " cie", or " ciebie" would turn
        // into " mniebie".
        for (const auto& [from, to] : pairs) {
            const auto at = search.find(from);
            if (at == std::string::npos) continue;
            result.replace(at, from.size(), to);
            search.replace(at, from.size(), std::string(to.size(), '*'));
            replaced = true;
        }
    }
    return result;
}

TEST(ReflectPersons, AgreesWithThePassByPassReadingOnOverlappingFragments) {
    // Pieces that overlap and follow each other in every way: " ciebie", " mi ", "twoi"...
    const char* pieces[] = {"moi", "moj", "tw", "oj", " mna", "toba", "cie", "bie", " ", "mi", "mnie",
                            "bede", "dziesz", "ci", "bylem", "am", "jestem", "m", "x"};
    std::mt19937 engine(2024);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int count = static_cast<int>(engine() % 24);
        for (int k = 0; k < count; ++k) text += pieces[engine() % std::size(pieces)];
        std::string reflected = text;
        ReflectPersons(reflected);
        ASSERT_EQ(reflected, ReflectPassByPass(text)) << '"' << text << '"';
    }
}

// Reuses the fixture; the separate type gives these tests a suite name of their own.
class Insult : public Personalise {};

// Where " Ty ", " cie " or " Cie " is found, the first draw picks the word and the second decides
// on an opening word. Otherwise a coin comes first, and only a 1 is followed by the draw of a word
// for the end. In these rows a last draw of 1 or 4 adds the opening word, while 0 or 2 does not.
TEST_F(Insult, WorksAWordInAfterYouOrAtTheEnd) {
    struct Case {
        const char* answer;
        std::initializer_list<int> draws;
        const char* expected;
    };
    const Case cases[] = {
        {"a Ty co o tym sadzisz?", {0, 0}, "a ty kurwo co o tym sadzisz?"},
        {"a ty i Ty sam", {1, 0}, "a ty i ty huju sam"},  // " Ty " wins even when later
        {"kocham cie bardzo", {19, 2}, "kocham cie fjucie bardzo"},
        {"lubie Cie bardzo", {3, 0}, "lubie cie cioto ruska bardzo"},
        {"kocham cie", {1, 14, 0}, "kocham cie zjebie"},  // no blank after "cie": the coin
        {"kocham cie", {0, 0}, "kocham cie"},
        {"hej", {1, 26, 0}, "hej zjebie"},
        {"hej", {0, 4}, "kurwa hej"},
        {"a Ty co", {0, 1}, "kurwa a ty kurwo co"},
    };
    ctx_.mood = -16;
    for (const auto& c : cases) {
        random_.Queue(c.draws);
        std::string answer = c.answer;
        InsultAnswer(answer, ctx_);
        EXPECT_EQ(answer, c.expected) << c.answer;
        EXPECT_TRUE(random_.Exhausted()) << c.answer;
    }
}

TEST_F(Insult, LeavesTheAnswerAtMinusFifteenAndAbove) {
    for (int mood : {-15, 0, 40}) {
        ctx_.mood = mood;
        std::string answer = "a Ty co";
        InsultAnswer(answer, ctx_);
        EXPECT_EQ(answer, "a Ty co") << mood;
        EXPECT_EQ(Fill("czesc {im}"), "czesc Tobrin") << mood;
    }
    // The last step of filling an answer.
    ctx_.mood = -16;
    // Coin, word and opening word; they are used after {im} has been filled, so the insult follows
    // the name.
    random_.Queue({1, 5, 1});
    EXPECT_EQ(Fill("czesc {im}"), "kurwa czesc Tobrin psie");
}

// Answers, keys and inputs made of markers, placeholders and arbitrary bytes: every
// position computation meets keys missing from the input, empty texts and short raw inputs.
std::string RandomText(std::mt19937& engine) {
    static const char* const kPieces[] = {"#", "@",      "$",   "{", "}", "{im}", "{sam}", "{im_u}", "X",
                                          "^", "tobrin", "les", "?", " ", "moj",  " cie ", " Ty "};
    constexpr int kCount = static_cast<int>(std::size(kPieces));
    // piece() can give kCount itself, one past the last index. That draw, one in eighteen, stands
    // for a single arbitrary byte, which may be zero.
    std::uniform_int_distribution<int> length(0, 7), piece(0, kCount), byte(0, 255);
    std::string text;
    for (int n = length(engine); n > 0; --n) {
        const int p = piece(engine);
        text += p == kCount ? std::string(1, static_cast<char>(byte(engine))) : std::string(kPieces[p]);
    }
    return text;
}

// The resulting texts are not checked one by one. ctx is kept for the whole run, so a rest stored
// in one round can be quoted by "$" in a later one.
TEST(PersonaliseRobustness, ArbitraryAnswersKeysAndInputs) {
    std::mt19937 engine(77);
    SeededRandom random(77);
    TextContext ctx;
    ctx.random = &random;
    int changed = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string original = RandomText(engine);
        std::string answer = original;
        const std::string key = RandomText(engine);
        const std::string input = RandomText(engine);
        ctx.rawInput = RandomText(engine);
        ctx.userIsFemale = i % 2 == 0;
        ctx.mood = i % 3 == 0 ? -20 : 0;
        PersonaliseAnswer(answer, key, input, ctx);
        if (answer != original) ++changed;
        std::string reflected = input;
        ReflectPersons(reflected);
    }
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace tobrin
