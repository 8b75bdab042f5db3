/*
 * Checks the range of the seeded generator's draws and that equal seeds give equal sequences.
 */
#include "text/random_source.h"

#include <gtest/gtest.h>

#include <set>

namespace tobrin {
namespace {

TEST(SeededRandom, DrawsStayInRange) {
    SeededRandom random(1234);
    std::set<int> small;
    for (int i = 0; i < 10000; ++i) {
        const int r = random.Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        const int n = random.Random(7);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 7);
        small.insert(n);
        ASSERT_EQ(random.Random(1), 0);
    }
    // Over 10000 draws each of the seven values turns up, so neither end of the range is lost.
    EXPECT_EQ(small.size(), 7u);
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(-3), 0);
}

TEST(SeededRandom, FixedSeedReproducesAndReseedRestarts) {
    SeededRandom a(99), b(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(a.Rand());
        EXPECT_EQ(first.back(), b.Rand());
    }
    // Reseeding goes back to the start of the same sequence, not on to a new one.
    a.Reseed();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Rand(), first[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace tobrin
