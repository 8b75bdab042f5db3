/*
 * Tests the checks an input line goes through before it is answered. ScreenInput may shorten the
 * line, then either lets it through with its words in inputWords, or says one reply and returns
 * false. A leading "a " is dropped first; repeats are looked for before empty lines, and the
 * splitting into words comes later. Replies that depend on chance are scripted with queued draws,
 * so the expected texts hang on the number and order of those draws.
 */
#include "text/screening.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scripted_random.h"

namespace tobrin {
namespace {

using test::ScriptedRandom;
using Words = std::vector<std::string>;

struct Lines : LineSink {
    void Say(const std::string& line) override { said.push_back(line); }
    std::vector<std::string> said;
};

class Screening : public ::testing::Test {
protected:
    Screening() {
        ctx_.tables = &tables_;
        ctx_.random = &random_;
        // Differs from the inputs under test, which would otherwise count as repeated.
        ctx_.lastInput = "poprzednie";
    }

    // Screens input; returns the reply said, or "" when the input passed.
    std::string Screen(std::string& input) {
        out_.said.clear();
        const bool passed = ScreenInput(input, ctx_, out_);
        EXPECT_EQ(out_.said.size(), passed ? 0u : 1u) << input;
        return passed || out_.said.empty() ? std::string() : out_.said.front();
    }
    // Works on a copy, since screening may shorten its input.
    std::string Screen(const char* text) {
        std::string input = text;
        return Screen(input);
    }

    KnowledgeTables tables_;
    ScriptedRandom random_;
    TextContext ctx_;
    Lines out_;
};

// The a must be a word of its own, so "ale co" stays whole, and so do the rows that close with "a
// ty".
TEST_F(Screening, LeadingAIsDroppedUnlessTheQuestionComesBack) {
    struct Case {
        const char* input;
        const char* after;
    };
    const Case cases[] = {
        {"a co robisz", "co robisz"}, {"a ty?", "a ty?"},     {"a co ty na to a ty", "a co ty na to a ty"},
        {"ale co", "ale co"},         {"ja a ty", "ja a ty"},
    };
    for (const auto& c : cases) {
        std::string input = c.input;
        EXPECT_EQ(Screen(input), "") << c.input;
        EXPECT_EQ(input, c.after);
    }
}

// "tak, ale nie" is answered with tak although it also holds nie. The first three rows use no
// draw; in the others the draw picks the text.
TEST_F(Screening, RepeatedInputAnswersFromTheLastReply) {
    struct Case {
        const char* lastReply;
        std::initializer_list<int> draws;
        const char* reply;
    };
    const Case cases[] = {
        {"nie jestem pewien", {}, "Tobrin: nie!"},
        {"tak, ale nie", {}, "Tobrin: tak!"},
        {"jasne", {}, "Tobrin: tak!"},
        {"no cóż", {8}, "Tobrin: nie musisz mi tego dziesię razy powtarzać"},
        {"no cóż", {6}, "Tobrin: nie znasz innych słów?"},
    };
    for (const auto& c : cases) {
        ctx_.lastInput = "jak sie masz";
        ctx_.lastReply = c.lastReply;
        random_.Queue(c.draws);
        EXPECT_EQ(Screen("jak sie masz"), c.reply) << c.lastReply;
        // The leading "a " goes first, so this is the same line again.
        random_.Queue(c.draws);
        EXPECT_EQ(Screen("a jak sie masz"), c.reply) << c.lastReply;
    }
    EXPECT_TRUE(random_.Exhausted());
}

TEST_F(Screening, QuestionMarksAndEmptyLines) {
    struct Case {
        const char* input;
        int draw;
        const char* reply;
    };
    const Case cases[] = {
        {"?", 1, "Tobrin: co mam Ci wyjaśnić?"},
        {"??", 2, "Tobrin: czego nie rozumiesz?"},
        {"???", 0, ""},
        {"", 3, "Tobrin: ??"},
        {"k", 1, "Tobrin: ale żeś sie nagadał"},
        {"...", 0, "Tobrin: zatkao kakao?"},
        {"a ", 2, "Tobrin: co oznacza to milczenie?"},
        {"....", 0, ""},
    };
    for (const auto& c : cases) {
        random_.Queue({c.draw});
        EXPECT_EQ(Screen(c.input), c.reply) << '"' << c.input << '"';
        while (!random_.Exhausted()) random_.Rand();
    }
}

TEST_F(Screening, EmptyLineOnTheFirstTurnCountsAsRepeated) {
    ctx_.lastInput.clear();
    // One draw for each call: "a " shrinks to an empty line, so the second counts as repeated too.
    random_.Queue({0, 5});
    EXPECT_EQ(Screen(""), "Tobrin: powtarzasz się");
    EXPECT_EQ(Screen("a "), "Tobrin: daj se siana");
}

TEST_F(Screening, RepliesInTheFirstStepsLeaveNoWords) {
    ctx_.inputWords = {"stare"};
    EXPECT_NE(Screen("?"), "");
    EXPECT_TRUE(ctx_.inputWords.empty());
}

// Blanks are not merged, so two in a row leave an empty word between them. A line without a blank
// gets an empty second word, the same list as with one blank at the end.
TEST_F(Screening, SplitsAtEveryBlank) {
    struct Case {
        const char* input;
        Words words;
    };
    const Case cases[] = {
        {"jak sie masz", {"jak", "sie", "masz"}},
        {"czesc", {"czesc", ""}},
        {"czesc ", {"czesc", ""}},
        {"co  tam", {"co", "", "tam"}},
        {" co", {"", "co"}},
        {"nieprzemakalnosc x", {"nieprzemakalnosc", "x"}},  // 16 characters still count as a word
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Screen(c.input), "") << c.input;
        EXPECT_EQ(ctx_.inputWords, c.words) << c.input;
    }
}

TEST_F(Screening, MashAndOverlongWordsAreGibberish) {
    struct Case {
        const char* input;
    };
    // The first three rows have no word over 16 characters and fall to a mash pair, ordinary words
    // included; the last two fall to a word of 17.
    const Case cases[] = {{"podczas"}, {"to podstawa"}, {"asdf"}, {"nieprzemakalnosci"}, {"to nieprzemakalnosci"}};
    for (const auto& c : cases) {
        random_.Queue({0, 3});  // coin 0: a canned text, then its index
        EXPECT_EQ(Screen(c.input), "Tobrin: źle ci?") << c.input;
        EXPECT_TRUE(random_.Exhausted()) << c.input;
    }
}

TEST_F(Screening, EveryMashPairAnywhereInTheLineIsGibberish) {
    // Each pair of bytes between letters, at the start, inside and at the end of a line:
    // screening calls it gibberish exactly when the checker's search finds a mash pair.
    for (int first = 32; first < 256; ++first) {
        for (int second = 32; second < 256; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            for (const std::string& text : {pair + "ooo", "ooo" + pair + "ooo", "ooo" + pair}) {
                const bool mash = !FindMashPair(text).empty();
                std::string input = text;
                out_.said.clear();
                ASSERT_EQ(ScreenInput(input, ctx_, out_), !mash) << "\"" << text << "\"";
            }
        }
    }
    EXPECT_EQ(FindMashPair("ooosdooo"), "sd");
}

TEST_F(Screening, GibberishLettersDrawABoundBeforeEachLetter) {
    // Coin 1, then (bound, letter) pairs; bound draws of 0 mean at least five letters.
    random_.Queue({1, 0, 24, 0, 25, 0, 2, 0, 3, 0, 4, 1, 6, 0});
    EXPECT_EQ(Screen("qwerty"), "Tobrin: yacdeg");
    EXPECT_TRUE(random_.Exhausted());

    const std::string prefix = "Tobrin: ";
    for (int i = 0; i < 300; ++i) {
        // Only the coin is scripted; bounds and letters are left to what the source gives once its
        // queue is empty.
        random_.Queue({1});
        const std::string reply = Screen("sdsd");
        ASSERT_EQ(reply.substr(0, prefix.size()), prefix);
        const std::string letters = reply.substr(prefix.size());
        EXPECT_GE(letters.size(), 5u);
        EXPECT_LE(letters.size(), 29u);
        EXPECT_EQ(letters.find_first_not_of("abcdefghijklmnopqrstuvwxy"), std::string::npos) << letters;
    }
}

}  // namespace
}  // namespace tobrin
