/*
 * Feeds the same words to the set under test and to a standard container, so that its answers,
 * including those given after it has grown, must match entry by entry.
 */
#include "text/distinct_words.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tobrin {
namespace {

// Many words, repeated, across several growths: the set answers as std::set does.
TEST(DistinctWords, AgreesWithAnOrderedSetAcrossGrowth) {
    std::vector<std::string> words;
    // 1237 is prime and does not divide 7919, so the first 1237 values of i give 1237 different
    // words and the later ones repeat them.
    for (int i = 0; i < 5000; ++i) words.push_back("w" + std::to_string(i * 7919 % 1237));
    words.push_back("");
    words.push_back("");
    DistinctWords distinct;
    std::set<std::string> reference;
    for (const std::string& word : words) {
        EXPECT_EQ(distinct.Insert(word), reference.insert(word).second) << word;
    }
}

TEST(DistinctWords, NumbersWordsInTheOrderTheyCameAcrossGrowth) {
    std::vector<std::string> words;  // the set keeps views: the words outlive it
    for (int i = 0; i < 5000; ++i) words.push_back("w" + std::to_string(i * 7919 % 1237));
    DistinctWords distinct;
    std::map<std::string, std::size_t> reference;
    for (const std::string& word : words) {
        const auto at = reference.emplace(word, reference.size()).first;
        EXPECT_EQ(distinct.Number(word), at->second) << word;
    }
    EXPECT_FALSE(distinct.Insert("w0"));
    // Finding w0 again used up no number, so the new word gets 1237, the count of words before it.
    EXPECT_EQ(distinct.Number("nowe"), reference.size());
}

TEST(DistinctWords, ComparesTextNotPlace) {
    const std::string line = "ala ma ala";
    DistinctWords distinct;
    EXPECT_TRUE(distinct.Insert(std::string_view(line).substr(0, 3)));
    EXPECT_TRUE(distinct.Insert(std::string_view(line).substr(4, 2)));
    // This "ala" starts at offset 7, not 0, so a comparison of addresses would take it for new.
    EXPECT_FALSE(distinct.Insert(std::string_view(line).substr(7, 3)));
    distinct.Clear();
    EXPECT_TRUE(distinct.Insert("ala"));
}

}  // namespace
}  // namespace tobrin
