#include "knowledge/dictionary_index.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "knowledge/knowledge_files.h"
#include "knowledge/knowledge_tables.h"
#include "support/random_brain.h"
#include "text/dictionary_matching.h"

namespace tobrin {
namespace {

using test::RandomBrain;

constexpr unsigned kSeed = 20261221;

// The words as screening splits them: at every blank, longer words left out.
std::vector<std::string> WordsOf(const std::string& input) {
    std::vector<std::string> words;
    std::size_t from = 0;
    for (;;) {
        const auto blank = input.find(' ', from);
        const std::string word = input.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
        if (word.size() <= 16) words.push_back(word);
        if (blank == std::string::npos) break;
        from = blank + 1;
    }
    return words;
}

// The lines the scan would take as matching, testing every line.
std::vector<int> LiteralMatches(const KnowledgeTables& tables, const std::string& input, TextContext& ctx) {
    std::vector<int> matches;
    for (int h = 0; h < tables.dictList.Count(); ++h) {
        if (LineKeyView(tables.dictList.Get(h)).empty()) continue;
        ctx.currentDictLine = h;
        if (KeyMatchesInput(input, tables.dictList.Get(h), ctx)) matches.push_back(h);
    }
    return matches;
}

int LiteralFirstLineWithKey(const StringList& dict, const std::string& key) {
    for (int h = 0; h < dict.Count(); ++h) {
        if (!key.empty() && LineKeyView(dict.Get(h)) == key) return h;
    }
    return -1;
}

// Changes the dictionary as learning does (through the index), or behind the index's back.
void Learn(RandomBrain& brain, KnowledgeTables& tables) {
    StringList& dict = tables.dictList;
    const int at = brain.Below(dict.Count() + 1);
    switch (brain.Below(6)) {
        case 0:
        case 1:
            tables.dictIndex.Insert(dict, at, brain.Key() + "=" + brain.Answers());
            break;
        case 2:
            if (at < dict.Count()) tables.dictIndex.Put(dict, at, dict.Get(at) + "nowa odpowiedz;");
            break;
        case 3:
            if (at < dict.Count()) tables.dictIndex.Put(dict, at, brain.Key() + "=" + brain.Answers());
            break;
        case 4:
            dict.Insert(at, brain.Key() + "=");
            break;
        default:
            if (at < dict.Count()) dict.Delete(at);
            break;
    }
}

std::string Describe(const std::vector<int>& positions, const StringList& dict) {
    std::ostringstream out;
    for (int h : positions) out << "\n  " << h << ": " << dict.Get(h);
    return out.str();
}

TEST(DictionaryIndex, EveryMatchingLineIsACandidateInFileOrderAlsoAfterLearning) {
    for (unsigned c = 0; c < 1500; ++c) {
        const unsigned seed = kSeed + c;
        RandomBrain brain(seed);
        KnowledgeTables tables;
        tables.dictList = brain.Dictionary(10 + brain.Below(120));
        tables.sections = FindSectionMarkers(tables.dictList);
        TextContext ctx;
        ctx.tables = &tables;
        for (int turn = 0; turn < 8; ++turn) {
            const std::string input = ToComparisonForm(brain.Input(tables.dictList));
            ctx.inputWords = WordsOf(input);
            const std::vector<int> literal = LiteralMatches(tables, input, ctx);
            std::vector<int> candidates;
            tables.dictIndex.Candidates(tables.dictList, input, ctx.inputWords, candidates);
            std::vector<int> missed;
            std::set_difference(literal.begin(), literal.end(), candidates.begin(), candidates.end(),
                                std::back_inserter(missed));
            ASSERT_TRUE(std::is_sorted(candidates.begin(), candidates.end()) &&
                        std::adjacent_find(candidates.begin(), candidates.end()) == candidates.end())
                << "seed " << seed << " turn " << turn;
            ASSERT_TRUE(missed.empty()) << "seed " << seed << " turn " << turn << ", input \"" << input
                                        << "\": matching lines not offered:" << Describe(missed, tables.dictList);
            for (int h : candidates) ASSERT_FALSE(LineKeyView(tables.dictList.Get(h)).empty()) << "seed " << seed;
            Learn(brain, tables);
        }
    }
}

TEST(DictionaryIndex, FindsTheFirstLineOfAKeyAsTheScanDoes) {
    for (unsigned c = 0; c < 800; ++c) {
        const unsigned seed = kSeed + 7919 * c;
        RandomBrain brain(seed);
        KnowledgeTables tables;
        tables.dictList = brain.Dictionary(5 + brain.Below(60));
        for (int step = 0; step < 12; ++step) {
            std::vector<std::string> probes = {brain.Key(), "", "=", "czy lubisz " + brain.Word() + "?"};
            if (!tables.dictList.Empty()) {
                const std::string& line = tables.dictList.Get(brain.Below(tables.dictList.Count()));
                probes.push_back(LineKey(line));
                probes.push_back(line);
                probes.push_back(LineKey(line) + " ");
            }
            for (const std::string& key : probes) {
                ASSERT_EQ(tables.dictIndex.FirstLineWithKey(tables.dictList, key),
                          LiteralFirstLineWithKey(tables.dictList, key))
                    << "seed " << seed << " step " << step << ", key \"" << key << "\"";
            }
            // Same keys again and again, as a conversation learns them.
            if (brain.OneIn(2) && !tables.dictList.Empty()) {
                const std::string key = LineKey(tables.dictList.Get(brain.Below(tables.dictList.Count())));
                tables.dictIndex.Insert(tables.dictList, brain.Below(tables.dictList.Count() + 1), key + "=");
            }
            Learn(brain, tables);
        }
    }
}

TEST(DictionaryIndex, KeysOfEveryShapeAreOffered) {
    // Shapes the random dictionaries may meet rarely: a line from each is offered for an
    // input it matches.
    struct Case {
        const char* line;
        const char* input;
        bool curse = false;
    };
    const Case cases[] = {
        {"^=x;", ""},  // "^" alone matches every input
        {"^=x;", "cokolwiek"},
        {"ab  cd=x;", "ab  cd"},       // a double blank: the last word starts with a blank
        {"ab c=x;", "abxc ab z"},      // the last word found inside an earlier word
        {"ab cde=x;", "abxcde ab z"},  // the same with a longer last word
        {" a=x;", "b  a c"},           // short key with a leading blank
        {"a =x;", "a  b"},
        {"ab =x;", "x ab ab  c"},  // a short key with a blank: only a repeated word's second place fits
        {"a b =x;", "x a a b c"},  // a word start with a blank, at a repeated word
        {"jak =x;", "jak tam"},
        {" jak=x;", " jakby"},
        {"^kota=x;", "mam kotara"},      // the fallback on the last word's start
        {"^szkola=x;", "ala szkolami"},  // the fallback on words alike
        {"kurwo=x;", "ty kurwo", true},  // a curse: word start
        {"^kurwa=x;", "kurwami", true},
        {"szkola=x;", "skzola"},  // alike, two neighbours swapped
        {"dziewczyna=x;", "dziewczynka"},
        {"szkola=x;", "szkolach"},
        {"Xrower=x;", "rowerek"},
        {"$rower=x;", "kupilem rower"},
        {"lubisz koty=x;", "a lubisz czarne kotyyy"},
        {"ty to=x;", "czy ty to ty"},
        {"dom=x;", "mam dom"},
        {"kota=x;", "lubie kotami"},
    };
    for (const Case& c : cases) {
        KnowledgeTables tables;
        tables.dictList = {c.curse ? "//Przeklenstwa" : "", c.line, c.curse ? "//Pytania komputera" : ""};
        tables.sections = FindSectionMarkers(tables.dictList);
        TextContext ctx;
        ctx.tables = &tables;
        ctx.inputWords = WordsOf(c.input);
        ctx.currentDictLine = 1;
        ASSERT_TRUE(KeyMatchesInput(c.input, c.line, ctx)) << c.line << " / " << c.input;
        std::vector<int> candidates;
        tables.dictIndex.Candidates(tables.dictList, c.input, ctx.inputWords, candidates);
        EXPECT_EQ(candidates, std::vector<int>{1}) << c.line << " / \"" << c.input << "\"";
    }
}

TEST(DictionaryIndex, OffersFewLinesThatDoNotMatch) {
    // The point of the index: an input of a few words is offered the lines that match and
    // a handful of others, not the dictionary.
    KnowledgeTables tables;
    for (int i = 0; i < 20000; ++i) tables.dictList.Add("slowo" + std::to_string(i) + "=x;");
    tables.dictList.Add("slowo77 i slowo78=x;");
    tables.dictList.Add("$lowo7=x;");
    TextContext ctx;
    ctx.tables = &tables;
    const std::string input = "lubie slowo77 i slowo78";
    ctx.inputWords = WordsOf(input);
    std::vector<int> candidates;
    tables.dictIndex.Candidates(tables.dictList, input, ctx.inputWords, candidates);
    const std::vector<int> literal = LiteralMatches(tables, input, ctx);
    EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), literal.begin(), literal.end()));
    EXPECT_LE(candidates.size(), literal.size() + 4) << Describe(candidates, tables.dictList);
    EXPECT_GT(literal.size(), 3u);
}

}  // namespace
}  // namespace tobrin
