#include "text/dictionary_matching.h"

#include "text/dictionary_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tobrin {
namespace {

// The words as screening splits them (every blank separates), which rule 8 reads.
std::vector<std::string> WordsOf(const std::string& input) {
    std::vector<std::string> words;
    std::size_t from = 0;
    for (auto blank = input.find(' '); blank != std::string::npos; blank = input.find(' ', from)) {
        words.push_back(input.substr(from, blank - from));
        from = blank + 1;
    }
    words.push_back(input.substr(from));
    return words;
}

class KeyMatching : public ::testing::Test {
protected:
    KeyMatching() {
        tables_.sections.curses = 10;
        tables_.sections.botQuestions = 20;
        ctx_.tables = &tables_;
    }

    bool Matches(const std::string& key, const std::string& input, int line = 0) {
        ctx_.inputWords = WordsOf(input);
        ctx_.currentDictLine = line;
        return KeyMatchesInput(input, key + "=odpowiedz;", ctx_);
    }

    struct Case {
        const char* key;
        const char* input;
        bool matches;
    };
    void ExpectCases(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            EXPECT_EQ(Matches(c.key, c.input), c.matches) << "key \"" << c.key << "\" input \"" << c.input << "\"";
        }
    }

    KnowledgeTables tables_;
    TextContext ctx_;
};

TEST_F(KeyMatching, PhraseRuleKeepsTheWordOrderAndWantsTheLastWordAtAWordStart) {
    ExpectCases({
        {"jak sie masz", "a jak sie masz", true},
        {"jak sie masz", "no jak sie masz?", true},
        {"jak sie masz", "jak sie", false},
        {"jak sie masz", "masz sie jak", false},
        {"lubisz koty", "lubisz koty", true},
        {"lubisz koty", "a lubisz czarne koty", true},
        {"lubisz koty", "lubisz kotyyy", true},
        {"lubisz koty", "lubisz skoty", false},
        {"lubisz koty", "lubiszkoty", false},
        // A last word of one or two characters must be followed by a blank.
        {"ty to", "ty to", false},
        {"ty to", "czy ty to ty", true},
        {"ty to", "ty to ", true},
        // The search goes on after the first occurrence of a word, even one that is not
        // followed by a blank: "tam" is then found between "kot" and "ko".
        {"ko tam", "kot tam ko x", true},
    });
}

TEST_F(KeyMatching, MarkersAndJakFollowTheRuleOrder) {
    ExpectCases({
        {"$rower", "kupilem rower", true},
        {"$rower", "rowerek", true},
        {"$rower", "rowe", false},
        {"Xrower", "kupilem rower", true},
        {"Xrower", "rowerek", true},
        {"X", "cokolwiek X", false},
        {"$", "cokolwiek $", false},
        // "$" and two words fall under the phrase rule, which looks for "$lubisz" itself.
        {"$lubisz koty", "lubisz koty", false},
        {"$lubisz koty", "$lubisz koty", true},
        // "jak" anywhere: the input must begin with the whole key.
        {"jaki", "jaki jest", true},
        {"jaki", "a jaki jest", false},
        {"pojaki", "pojakis", true},
        // "^" with a "jak" word falls under the "jak" rule: the marker is not removed.
        {"^jak", "tak jak", false},
        {"^jak", "^jakis", true},
        {"Xjak", "jak", false},
        // The marker is removed before the search, so a capital behind it never matches.
        {"$Rower", "rower", false},
    });
}

TEST_F(KeyMatching, WordEndingRuleFallsBackToTheLastWord) {
    ExpectCases({
        {"^asz", "ladnie spiewasz", true},
        {"^asz", "ladnie spiewasz teraz", true},
        {"^asz", "ladnie", false},
        {"^asz", "asz", true},
        {"^kota", "mam kotara", true},
        {"^kota", "kotara mam", false},
        {"^dom", "mam dom", true},
        {"^", "", true},
        {"^", "cokolwiek", true},
        // A long ending is compared with every input word, not only the last.
        {"^szkola", "w szkolach jest", true},
        {"^szkola", "w szkoly jest", false},
    });
}

TEST_F(KeyMatching, LengthRules) {
    ExpectCases({
        {"dom", "mam dom", true},
        {"dom", "dom jest", true},
        {"dom", "dom", true},
        {"dom", "to dom i ogrod", true},
        {"dom", "dom.", false},
        {"dom", "domek", false},
        {"dom", "w domu", false},
        {"kota", "lubie kotami", true},
        {"kota", "kotara", true},
        {"kota", "skota", false},
        {"szkola", "lubie szkolami", true},
        {"szkola", "lubie szkoly", false},
        {"kurwo", "ty kruwo", true},
        {"Dom", "dom", false},
        {"szkoła", "szkola", false},
    });
}

TEST_F(KeyMatching, CurseSectionUsesWordStartsForLongKeys) {
    struct Case {
        const char* key;
        const char* input;
        int line;
        bool matches;
    };
    const Case cases[] = {
        {"kurwo", "ty kurwo", 15, true},
        {"kurwo", "ty kurwoo", 15, true},
        {"kurwo", "ty kruwo", 15, false},
        {"kurwo", "ty kruwo", 10, false},  // the section's first line
        {"kurwo", "ty kruwo", 20, false},  // and its last
        {"kurwo", "ty kruwo", 21, true},   // past it, the tolerant rule again
        {"kurwo", "ty kruwo", 9, true},
        // Short keys keep the whole-word rule inside the section.
        {"huj", "hujowy", 15, false},
        {"huj", "ty huj", 15, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Matches(c.key, c.input, c.line), c.matches) << c.key << " / " << c.input << " at line " << c.line;
    }
}

TEST(KeyMatchRule, NamesTheRuleThatDecides) {
    struct Case { const char* key; bool inCurses; MatchRule rule; };
    const Case cases[] = {
        {"lubisz koty", false, MatchRule::Phrase},   {"$lubisz koty", false, MatchRule::Phrase},
        {" ty", false, MatchRule::WholeWord},        {"ty ", false, MatchRule::WholeWord},
        {"$rower", false, MatchRule::Deferred},      {"^jaki", false, MatchRule::InputStart},
        {"jakis", false, MatchRule::InputStart},     {"Xrower", false, MatchRule::Anywhere},
        {"^asz", false, MatchRule::WordEnding},      {"dom", false, MatchRule::WholeWord},
        {"kota", false, MatchRule::WordStart},       {"kurwo", true, MatchRule::WordStart},
        {"szkola", false, MatchRule::TolerantWord},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyMatchRule(c.key, c.inCurses), c.rule) << c.key;
}

TEST_F(KeyMatching, WordEndingFallbackUsesTheLengthRulesOnTheBareRest) {
    // "^$ab" falls back with "$ab" as a three-character key: a whole last word, not "anywhere".
    ExpectCases({{"^$ab", "to $ab", true}, {"^$ab", "$abc to", false}, {"^Xkot", "mam Xkota", true}});
}

TEST(WordsAlike, ToleratesSwappedLettersAndEndingsOnly) {
    struct Case {
        const char* key;
        const char* word;
        bool alike;
    };
    const Case cases[] = {
        {"szkola", "szkola", true},
        {"szkola", "szkolach", true},
        {"szkola", "szkolami", true},
        {"szkola", "skzola", true},
        {"szkola", "szkoly", false},
        {"szkola", "szkolla", false},  // one extra letter in a short word
        {"dziewczyna", "dziewczynami", true},
        {"dziewczyna", "dziewczynka", true},  // the same miss is allowed in a long word
        {"dziewczyna", "dziewczyny", false},
        {"dziewczyna", "dziewczynie", false},
        {"dziewczyna", "dzievczyna", false},
        {"szkola", "", false},
        {"szkola", "zskola", false},  // first letters differ
        {"a", "a", false},            // a one-character key has no head
        {"a", "aa", false},
        {"", "a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WordsAlike(c.key, c.word), c.alike) << c.key << " / " << c.word;
}

TEST(IsDictKey, ComparesWholeKeysExactly) {
    const StringList dict{"//Baza glowna", "dom=tak;nie;", "=kot;", "pies", "jak masz na imie?=Tobrin;"};
    struct Case {
        const char* text;
        bool isKey;
    };
    const Case cases[] = {
        {"", true},
        {"dom", true},
        {"jak masz na imie?", true},
        {"Dom", false},
        {"do", false},
        {"tak", false},   // only in an answer list
        {"kot", false},   // after a leading "=": no key
        {"pies", false},  // no "=": no key
        {"//Baza glowna", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDictKey(c.text, dict), c.isKey) << c.text;
    EXPECT_TRUE(IsDictKey("", StringList{}));
    // A text holding "=" is looked up as it was stored: with blanks in its place.
    EXPECT_TRUE(IsDictKey("czy kot=pies?", StringList{"czy kot pies?="}));
    EXPECT_FALSE(IsDictKey("czy kot=pies?", StringList{"czy kot=pies?="}));
    EXPECT_EQ(KeyForm("=a==b="), " a  b ");
    EXPECT_FALSE(IsDictKey("dom", StringList{}));
}

// Texts made of the markers, blanks, "jak" and arbitrary bytes, so that every rule meets
// keys and inputs of every length, the empty ones included.
std::string RandomText(std::mt19937& engine) {
    static const char* const kPieces[] = {" ", "$", "X", "^", "jak", "=", "a", "ab", "kot", ";", "?", "  "};
    std::uniform_int_distribution<int> length(0, 8), piece(0, 12), byte(0, 255);
    std::string text;
    for (int n = length(engine); n > 0; --n) {
        const int p = piece(engine);
        text += p == 12 ? std::string(1, static_cast<char>(byte(engine))) : std::string(kPieces[p]);
    }
    return text;
}

TEST_F(KeyMatching, SurvivesArbitraryKeysAndInputs) {
    std::mt19937 engine(20240611);
    int matched = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string key = RandomText(engine);
        const std::string input = RandomText(engine);
        if (Matches(key, input, i % 30)) ++matched;
        WordsAlike(key, input);
    }
    // Some of them match, so the loop reached the matching rules and not only early exits.
    EXPECT_GT(matched, 0);
    EXPECT_LT(matched, 5000);
}

}  // namespace
}  // namespace tobrin
