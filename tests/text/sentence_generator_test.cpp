/*
 * Checks the sentence walk and the choice of its start on tiny networks held in memory. Keys and
 * successor lists are parallel: entry i of one belongs to entry i of the other. A start is a
 * position counted from 0, but a successor number counts from 1, so "3;" leads to position 2. The
 * generator reads the tables and its random source through one context, so a test loads the
 * network first, queues draws where a choice is tested, and then compares the text.
 */
#include "text/sentence_generator.h"

#include <gtest/gtest.h>

#include <map>

#include "support/scripted_random.h"
#include "text/tobrin_error.h"

namespace tobrin {
namespace {

using test::ScriptedRandom;

class SentenceGenerator : public ::testing::Test {
protected:
    // The context holds pointers to the fixture's own members, so a test can change the tables or
    // queue draws later and the generator sees it.
    SentenceGenerator() {
        ctx_.tables = &tables_;
        ctx_.random = &random_;
    }

    // Loads the network as generate.ai would: keys with a blank are opening pairs.
    void Network(std::initializer_list<std::pair<const char*, const char*>> entries) {
        for (const auto& [key, successors] : entries) {
            // Count() is taken before the Add, when it equals the position the key is about to
            // get: "ala ma" loaded as the second entry records 1.
            if (std::string(key).find(' ') != std::string::npos)
                tables_.multiWordGenIndex.push_back(tables_.genKeys.Count());
            tables_.genKeys.Add(key);
            tables_.genAnswers.Add(successors);
        }
    }

    KnowledgeTables tables_;
    ScriptedRandom random_;
    TextContext ctx_;
};

// Position 0 holds a filler "x", because start 0 and successor 1 both have a special meaning and
// neither can name an ordinary word.
TEST_F(SentenceGenerator, WalksToAKeyWithoutSuccessors) {
    Network({{"x", ""}, {"a", "3;"}, {"b", ""}});
    EXPECT_EQ(GenerateSentence(1, ctx_), "a b ");
}

// "a" and "b" lead to each other, so ten steps, an even number, end on the start key. The text
// gathered on the way is dropped, which is why no blank follows.
TEST_F(SentenceGenerator, ACycleEndsAfterTenStepsWithTheKeyReached) {
    Network({{"x", ""}, {"a", "3;"}, {"b", "2;"}});
    EXPECT_EQ(GenerateSentence(1, ctx_), "a");
    EXPECT_EQ(GenerateSentence(2, ctx_), "b");
}

TEST_F(SentenceGenerator, SuccessorOneEndsTheWalkAndRepeatsTheKey) {
    Network({{"x", ""}, {"a", "1;"}});
    EXPECT_EQ(GenerateSentence(1, ctx_), "a a ");
}

// Four draws are queued for four calls. With one taken per call, 1 and 6 give the dots while 0 and
// 4 give the key.
TEST_F(SentenceGenerator, StartWithoutSuccessorsGivesDotsOrTheKey) {
    Network({{"x", ""}, {"kot", ""}});
    random_.Queue({1, 6, 0, 4});
    EXPECT_EQ(GenerateSentence(1, ctx_), "...");
    EXPECT_EQ(GenerateSentence(1, ctx_), "...");
    EXPECT_EQ(GenerateSentence(1, ctx_), "kot");
    EXPECT_EQ(GenerateSentence(1, ctx_), "kot");
}

// "ala ma" is the one key with a blank, so it is the one opening pair. From there 3, 4 and 5 lead
// to positions 2, 3 and 4, where the empty list stops the walk.
TEST_F(SentenceGenerator, StartZeroTakesARandomOpeningPair) {
    Network({{"x", ""}, {"ala ma", "3;"}, {"kota", "4;"}, {"i", "5;"}, {"psa", ""}});
    EXPECT_EQ(GenerateSentence(0, ctx_), "ala ma kota i psa ");
}

TEST_F(SentenceGenerator, ThoughtsOffOrNoOpeningPairGiveTheEmptyText) {
    Network({{"x", ""}, {"a", "1;"}});
    EXPECT_EQ(GenerateSentence(0, ctx_), "");  // no opening pair loaded
    // From start 1 this network would give "a a ", so the empty text below comes from the switch
    // alone.
    ctx_.thoughtsOn = false;
    EXPECT_EQ(GenerateSentence(1, ctx_), "");
    EXPECT_EQ(GenerateSentence(0, ctx_), "");
}

TEST_F(SentenceGenerator, DrawPicksTheNthSuccessorOrTheLast) {
    Network({{"x", ""}, {"a", "3;4;5;"}, {"b", ""}, {"c", ""}, {"d", ""}});
    // Random(3) for a list of three: the draw modulo 3 picks successor 1, 2 or 3.
    struct Case {
        int draw;
        const char* expected;
    };
    const Case cases[] = {{0, "a b "}, {1, "a c "}, {2, "a d "}};
    for (const auto& c : cases) {
        random_.Queue({c.draw});
        EXPECT_EQ(GenerateSentence(1, ctx_), c.expected) << "draw " << c.draw;
    }
    // A list of two gives Random(2): the first or, past it, the last.
    tables_.genAnswers.Put(1, "3;4;");
    std::map<std::string, int> seen;
    for (int draw = 0; draw < 4; ++draw) {
        random_.Queue({draw});
        ++seen[GenerateSentence(1, ctx_)];
    }
    // Draws 0 to 3 modulo 2 are 0, 1, 0, 1, so each successor turns up twice.
    EXPECT_EQ(seen, (std::map<std::string, int>{{"a b ", 2}, {"a c ", 2}}));
}

TEST_F(SentenceGenerator, MalformedNetworkIsReportedNotRead) {
    struct Case {
        const char* successors;
        int start;
        const char* mentions;
    };
    const Case cases[] = {
        {"kot;", 1, "\"kot\""},                         // not a number
        {"9;", 1, "\"9\""},                             // past the last entry
        {"0;", 1, "\"0\""},                             // before the first
        {"-2;", 1, "\"-2\""},   {"2;", 7, "początek"},  // a start outside the network
        {"2;", -1, "początek"},
    };
    for (const auto& c : cases) {
        // Network only appends, so the tables are emptied for each case. Assigning in place keeps
        // the pointer in the context valid.
        tables_ = {};
        Network({{"x", ""}, {"a", c.successors}});
        try {
            GenerateSentence(c.start, ctx_);
            ADD_FAILURE() << "no error for " << c.successors << " from " << c.start;
        } catch (const TobrinError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("generate.ai"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
            // With a start outside the network no key is reached, so the message can name one only
            // when the walk began at "a".
            if (c.start == 1) {
                EXPECT_NE(message.find("\"a\""), std::string::npos) << "names the key: " << message;
            }
        }
    }
    // An opening pair position past the table, as a hand-edited table could hold.
    tables_ = {};
    Network({{"x", ""}});
    tables_.multiWordGenIndex.push_back(5);
    EXPECT_THROW(GenerateSentence(0, ctx_), TobrinError);
}

// 0 stands for no match: "ko" is shorter than three characters and no key begins with "pta".
// "kotek" matches positions 1 and 2, so six draws modulo 2 give three of each.
TEST_F(SentenceGenerator, PickGenStartMatchesTheFirstThreeCharacters) {
    Network({{"x", ""}, {"kot", ""}, {"kotka", ""}, {"pies", ""}});
    EXPECT_EQ(PickGenStart("ko", ctx_), 0);
    EXPECT_EQ(PickGenStart("ptak", ctx_), 0);
    std::map<int, int> seen;
    for (int draw = 0; draw < 6; ++draw) {
        random_.Queue({draw});
        ++seen[PickGenStart("kotek", ctx_)];
    }
    EXPECT_EQ(seen, (std::map<int, int>{{1, 3}, {2, 3}}));
    random_.Queue({5});
    EXPECT_EQ(PickGenStart("piesek", ctx_), 3);
    EXPECT_EQ(PickGenStart("Kotek", ctx_), 0);  // case-sensitive
}

}  // namespace
}  // namespace tobrin
