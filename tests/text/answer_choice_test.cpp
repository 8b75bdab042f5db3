#include "text/answer_choice.h"

#include <gtest/gtest.h>

#include "support/scripted_random.h"

namespace tobrin {
namespace {

using test::ScriptedRandom;

class AnswerChoice : public ::testing::Test {
protected:
    AnswerChoice() {
        tables_.sections.curses = 10;
        tables_.sections.botQuestions = 20;
        ctx_.tables = &tables_;
        ctx_.random = &random_;
    }

    KnowledgeTables tables_;
    ScriptedRandom random_;
    TextContext ctx_;
};

TEST(CountAlternatives, CountsSeparatorsBeforeTheLastCharacter) {
    struct Case {
        const char* text;
        char separator;
        int expected;
    };
    const Case cases[] = {
        {"a;b;c;", ';', 2}, {"a;b;c", ';', 2}, {"a;", ';', 1},       {"", ';', 1},       {";a", ';', 1},
        {"a", ';', 1},      {";;", ';', 1},    {"a;b;c;d;", ';', 3}, {"a,b,c,", ',', 2}, {"a;b;c;", ',', 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CountAlternatives(c.text, c.separator), c.expected) << c.text;
}

TEST(TakeAlternative, CutsTheNthAnswerOrTheLast) {
    struct Case {
        const char* answers;
        int t;
        const char* expected;
    };
    const Case cases[] = {
        {"a;b;c;", 1, "a"},
        {"a;b;c;", 2, "b"},
        {"a;b;c;", 3, "c"},
        {"a;b;c;", 4, "c"},
        {"a;b;c;", 9, "c"},  // past the end: the last answer
        {"a;", 2, "a"},
        {"a;b", 2, ""},  // an unclosed last answer reads as empty
        {"a", 1, ""},
        {";b;", 1, ""},
        {"", 1, "wcześniej"},  // an empty list keeps the reply held before
        {"a;b;", 0, "wcześniej"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TakeAlternative(c.answers, c.t, "wcześniej"), c.expected) << c.answers << " t=" << c.t;
    }
}

TEST_F(AnswerChoice, RotatingChoiceRunsAcrossLines) {
    ctx_.randomChoice = false;
    std::string taken;
    for (int i = 0; i < 4; ++i) taken += TakeAlternative("a;b;c;", ChooseAlternative("a;b;c;", ctx_), "");
    EXPECT_EQ(taken, "abca");
    EXPECT_EQ(ctx_.rotationCounter, 4);
    // The counter is shared: the next line goes on from 4.
    EXPECT_EQ(ChooseAlternative("x;y;z;", ctx_), 2);
    EXPECT_EQ(ctx_.rotationCounter, 5);
    EXPECT_TRUE(random_.Exhausted());
}

TEST_F(AnswerChoice, RandomChoiceDrawsOneBeyondTheCount) {
    // Random(n) hands back the draw modulo n, so draw 5 shows the range: 5 % 3 = 2.
    random_.Queue({5});
    EXPECT_EQ(ChooseAlternative("a;b;c;", ctx_), 3);
    // A single answer is drawn as 1 or 2, and both take it.
    random_.Queue({0, 1});
    EXPECT_EQ(TakeAlternative("a;", ChooseAlternative("a;", ctx_), ""), "a");
    EXPECT_EQ(TakeAlternative("a;", ChooseAlternative("a;", ctx_), ""), "a");
    EXPECT_EQ(ctx_.rotationCounter, 0);
}

TEST_F(AnswerChoice, MoodTakesOverAtThirtyAndMinusThirteen) {
    struct Case {
        int mood;
        const char* answers;
        int expected;
    };
    const Case cases[] = {
        {29, "nic;buziak :*;", 1},
        {30, "nic;buziak :*;", 2},
        {-12, "Fajnie :);A ty co?;", 1},
        {-13, "Fajnie :);A ty co?;", 2},
    };
    for (const auto& c : cases) {
        ctx_.mood = c.mood;
        ctx_.randomChoice = false;
        ctx_.rotationCounter = 0;
        random_.Queue({0, 0});  // by mood: the fallback draw, then the candidate draw
        EXPECT_EQ(ChooseAlternative(c.answers, ctx_), c.expected) << "mood " << c.mood;
        EXPECT_EQ(ctx_.rotationCounter, c.expected == 1 ? 1 : 0) << "mood " << c.mood;
        while (!random_.Exhausted()) random_.Rand();
    }
}

TEST_F(AnswerChoice, MoodTestOfOneAnswer) {
    struct Case {
        int mood;
        const char* answer;
        bool fits;
    };
    const Case cases[] = {
        {30, "buziak :*", true}, {30, "a Ty?", true},       {30, "o ciebie", true}, {30, "hej {im_u}", true},
        {30, "Ty :P", false},    {30, "a ty?", false},      {30, "hej", false},     {-13, "a ty?", true},
        {-13, "sie", true},      {-13, "Cie", true},        {-13, "Ty", true},      {-13, "cie", true},
        {-13, "?", true},        {-13, "ty :)", false},     {-13, "ty :D", false},  {-13, "ty :*", false},
        {-13, "ty heh", false},  {-13, "{im_u} ty", false}, {-13, "hej", false},    {0, "Ty :*", false},
        {0, "a ty?", false},
    };
    for (const auto& c : cases) {
        ctx_.mood = c.mood;
        // "zero" never fits; the fallback draw gives 1, so 2 means the second answer fitted.
        random_.Queue({0, 0});
        EXPECT_EQ(ChooseByMood(std::string("zero;") + c.answer + ";", ctx_), c.fits ? 2 : 1)
            << "mood " << c.mood << ": " << c.answer;
        while (!random_.Exhausted()) random_.Rand();
    }
}

TEST_F(AnswerChoice, ChooseByMoodDrawsAmongCandidatesOrFallsBack) {
    ctx_.mood = 30;
    random_.Queue({0, 7});
    EXPECT_EQ(ChooseByMood("nic tu;buziaki :*;Ty :P;", ctx_), 2);
    // Every answer fits: the candidate draw picks by position, 2 % 4 -> the third.
    random_.Queue({0, 2});
    EXPECT_EQ(ChooseByMood("Ty;ciebie;{im_u};:*;", ctx_), 3);
    // An unclosed last answer is tested as the empty text and never fits.
    random_.Queue({0});
    EXPECT_EQ(ChooseByMood("zero;Ty", ctx_), 1);
    ctx_.mood = -13;
    random_.Queue({1});
    EXPECT_EQ(ChooseByMood("hehe;:D;", ctx_), 2);
    EXPECT_TRUE(random_.Exhausted());
}

TEST_F(AnswerChoice, UpdateMoodTakesTheFirstTextInTableOrder) {
    struct Case {
        const char* input;
        int line;
        int change;
    };
    const Case cases[] = {
        {"ty :* :)", 0, 3},   {":) :D", 0, 2},     {"czesc :)", 0, 1}, {"no ;)", 0, 1},
        {"hej tobrin", 0, 1}, {"w tydzien", 0, 1}, {"heh", 0, 1},      {"hah", 0, 1},
        {"nic", 0, 0},        {":d", 0, 0},                          // a capital D arrives lower-cased and is not seen
        {":*", 10, -2},       {":*", 20, -2},      {"nic", 15, -2},  // the curse section
        {":*", 21, 3},        {":*", 9, 3},
    };
    for (const auto& c : cases) {
        ctx_.mood = 5;
        UpdateMood(c.input, c.line, ctx_);
        EXPECT_EQ(ctx_.mood, 5 + c.change) << c.input << " line " << c.line;
    }
}

}  // namespace
}  // namespace tobrin
