/*
 * Checks how a typed line grows the word network. genKeys holds the phrases, and the entry at the
 * same position in genAnswers lists the phrases that followed, as numbers counted from 1 and
 * closed by ";". Learn stores the raw line, resets the turn and calls LearnAssociations, whose
 * other results are read back from the turn and the state. The closing test compares the network
 * with one grown by a simple model on random lines.
 */
#include "engine/word_associations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/stage_fixture.h"
#include "text/cp_string.h"

namespace tobrin {
namespace {

using ::testing::ElementsAre;

class WordAssociationsTest : public test::StageFixture {
protected:
    // Both lists need the same length, because a key and its successors share one position.
    void Network(std::initializer_list<std::string> keys, std::initializer_list<std::string> answers) {
        tables.genKeys = StringList(keys);
        tables.genAnswers = StringList(answers);
    }
    void Learn(const std::string& raw) {
        state.rawInput = raw;
        // A fresh turn keeps the lead phrase of the previous line from showing through when a
        // one-word line sets none.
        turn = {};
        LearnAssociations(dialogue, turn);
    }
};

TEST_F(WordAssociationsTest, FirstTwoWordsAreOnePhraseAndEachLaterWordAnother) {
    Network({"x"}, {""});
    random.Queue({0});  // the thought start among the keys beginning with "kot"
    Learn("Ala ma kota");
    EXPECT_THAT(tables.genKeys.Lines(), ElementsAre("x", "Ala ma", "kota"));
    // "kota" is at position 2, so it is written as "3;" in the list of "Ala ma".
    EXPECT_THAT(tables.genAnswers.Lines(), ElementsAre("", "3;", ""));
    EXPECT_EQ(turn.leadPhrase, "Ala ma");
    EXPECT_EQ(state.reflectedRest, "kota");
    EXPECT_EQ(state.thoughtStart, 2);
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(WordAssociationsTest, PhrasesKeepTheLineAsTyped) {
    struct Case {
        const char* raw;
        std::vector<std::string> keys;
        const char* lead;
        const char* rest;
    };
    // A single word makes no phrase. An empty second word leaves "ja " with its blank, and a later
    // empty word becomes "...". The key "masz?" keeps its mark while the rest loses it, and the
    // rest is the last word, not the last phrase.
    const std::vector<Case> cases = {
        {"jak sie masz?", {"x", "jak sie", "masz?"}, "jak sie", "masz"},
        {"hej", {"x"}, "", "hej"},
        {"ja  tez", {"x", "ja ", "tez"}, "ja ", "tez"},
        {"raz dwa ", {"x", "raz dwa", "..."}, "raz dwa", ""},
        {"raz dwa  trzy", {"x", "raz dwa", "...", "trzy"}, "raz dwa", "trzy"},
        {"dwa slowa", {"x", "dwa slowa"}, "dwa slowa", "slowa"},
    };
    for (const auto& c : cases) {
        Network({"x"}, {""});
        Learn(c.raw);
        EXPECT_EQ(tables.genKeys.Lines(), c.keys) << c.raw;
        EXPECT_EQ(turn.leadPhrase, c.lead) << c.raw;
        EXPECT_EQ(state.reflectedRest, c.rest) << c.raw;
    }
}

TEST_F(WordAssociationsTest, KnownPhraseIsFoundIgnoringCase) {
    Network({"x", "kot"}, {"", ""});
    Learn("Ala ma Kot");
    EXPECT_THAT(tables.genKeys.Lines(), ElementsAre("x", "kot", "Ala ma"));
    EXPECT_THAT(tables.genAnswers.Lines(), ElementsAre("", "", "2;"));
}

TEST_F(WordAssociationsTest, SuccessionFoundAsTextInTheListIsNotAddedAgain) {
    Network({"x", "kota", "ala ma"}, {"", "", "12;"});
    Learn("ala ma kota");
    EXPECT_EQ(tables.genAnswers.Get(2), "12;");  // "2;" stands in "12;"
    // "1;" is not part of the text "12;", so this succession is added.
    Learn("ala ma x");
    EXPECT_EQ(tables.genAnswers.Get(2), "12;1;");
}

TEST_F(WordAssociationsTest, WithMoreThoughtsTheStartWalksOnThroughTwoWordPhrases) {
    // Positions 1, 3 and 4 hold the two-word phrases. The start climbs through them, drops to 0
    // after the last and then begins again at 1. The one-word lines below add no keys, so the
    // network stays as it is.
    Network({"x", "a b", "c", "d e", "f g"}, {"", "", "", "", ""});
    std::vector<int> starts;
    for (const char* line : {"nowe", "inne", "jeszcze", "dalej", "znowu"}) {
        Learn(line);
        starts.push_back(state.thoughtStart);
    }
    EXPECT_THAT(starts, ElementsAre(1, 3, 4, 0, 1));

    host.settings.moreThoughts = false;
    // With the setting off, the start falls from 1 to 0 instead of moving on to 3.
    Learn("ostatnie");
    EXPECT_EQ(state.thoughtStart, 0);
}

TEST_F(WordAssociationsTest, KnownLastWordGivesTheStartAmongItsLookAlikes) {
    Network({"x", "kot", "kotka", "pies"}, {"", "", "", ""});
    // The keys beginning with "kot" are at positions 1 and 2, and a draw of 1 takes the second of
    // them.
    random.Queue({1});
    Learn("kot");
    EXPECT_EQ(state.thoughtStart, 2);
    EXPECT_TRUE(random.Exhausted());
}

// The network as the plain rules grow it: one search per phrase, one text test per pair.
void LearnByTheRules(const std::string& raw, StringList& keys, StringList& answers) {
    std::vector<std::string> phrases;
    std::string s = raw;
    std::string cur;
    int i = 0;
    // p is the position of the next blank, 0 when none is left. Starting at -1 lets the loop run
    // once even for a line without blanks.
    for (int p = -1; p != 0; ++i) {
        p = FindPos(" ", s);
        // The second word is joined to the first, which is still in cur: "ala ma kota" gives
        // "ala", then "ala ma", then "kota".
        if (i == 1) {
            cur = cur + " " + (p == 0 ? s : LeftPart(s, p - 1));
        } else {
            cur = p == 0 ? "" : LeftPart(s, p - 1);
        }
        if (p == 0 && i != 1) cur = s;
        // The first word alone is not stored; it waits in cur for the second.
        if (i != 0) {
            if (cur.empty()) cur = "...";
            phrases.push_back(cur);
            if (keys.IndexOf(cur) == -1) {
                keys.Add(cur);
                answers.Add("");
            }
        }
        if (p != 0) s = TextAfter(s, p);
    }
    // Runs after all keys exist, so each phrase has a position. Writing k + 1 on the left avoids
    // size() - 1, which would wrap round for a line without phrases.
    for (std::size_t k = 0; k + 1 < phrases.size(); ++k) {
        const int x = keys.IndexOf(phrases[k]);
        const std::string entry = std::to_string(keys.IndexOf(phrases[k + 1]) + 1) + ";";
        if (!Contains(answers.Get(x), entry)) answers.Put(x, answers.Get(x) + entry);
    }
}

TEST_F(WordAssociationsTest, LongLinesGrowTheNetworkExactlyAsShortOnesDo) {
    // Variants in case and Polish letters must meet in one key, and the empty word produces
    // doubled blanks.
    const std::vector<std::string> words = {"Kot", "kot", "ŁÓDŹ", "łódź", "a", "", "pies", "x", "ala", "ma"};
    std::mt19937 generator(7);
    for (int round = 0; round < 20; ++round) {
        Network({"x", "kot", "ala ma"}, {"", "1", "12;3"});  // "1" and "12;3" are not closed
        // Copied before Learn changes the tables, so that both ways start from the same network.
        StringList keys = tables.genKeys;
        StringList answers = tables.genAnswers;
        std::string raw;
        const int count = 2 + static_cast<int>(generator() % 120);
        for (int w = 0; w < count; ++w) raw += (w ? " " : "") + words[generator() % words.size()];
        LearnByTheRules(raw, keys, answers);
        Learn(raw);
        ASSERT_EQ(tables.genKeys, keys) << raw;
        ASSERT_EQ(tables.genAnswers, answers) << raw;
    }
}

}  // namespace
}  // namespace tobrin
