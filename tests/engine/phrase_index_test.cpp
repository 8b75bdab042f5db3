/*
 * Checks two lookup helpers against the plain searches they must agree with: PhraseIndex against
 * IndexOf of its list, and SuccessorSet against a substring search of the list's text. Both tests
 * append entries between lookups, so the helper has to keep up with a growing list.
 */
#include "engine/phrase_index.h"

#include <gtest/gtest.h>

#include <random>

#include "text/cp_string.h"

namespace tobrin {
namespace {

TEST(PhraseIndex, FindsWhatTheListsOwnSearchFinds) {
    StringList keys = {"Kot", "kot", "ŁÓDŹ", "ala ma", "ALA MA", "żółw", "x"};
    PhraseIndex index(keys);
    const std::vector<std::string> probes = {"kot", "KOT", "łódź", "Ala Ma", "ŻÓŁW", "x", "X", "brak", "", "lodz"};
    // Enough lookups that the index is built, and then some.
    for (int round = 0; round < 10; ++round) {
        for (const auto& probe : probes) EXPECT_EQ(index.Find(probe), keys.IndexOf(probe)) << probe;
        keys.Add("nowy" + std::to_string(round));
        // The index is told of a new key after the list has grown; the lookup in capitals must
        // then give the new last position.
        index.Appended();
        EXPECT_EQ(index.Find("NOWY" + std::to_string(round)), keys.Count() - 1);
    }
}

TEST(SuccessorSet, HoldsExactlyWhatASubstringSearchFinds) {
    std::mt19937 generator(3);
    for (int round = 0; round < 200; ++round) {
        std::string list;
        const int entries = static_cast<int>(generator() % 6);
        for (int e = 0; e < entries; ++e) list += std::to_string(generator() % 130) + ";";
        // An unclosed tail runs into the next appended entry: "1" and then "2;" read as "12;", in
        // which "2;" is found as well.
        if (generator() % 4 == 0) list += std::to_string(generator() % 20);  // not closed
        SuccessorSet set(list);
        for (int step = 0; step < 5; ++step) {
            const std::string entry = std::to_string(generator() % 130 + 1) + ";";
            ASSERT_EQ(set.Holds(entry), Contains(list, entry)) << list << " / " << entry;
            if (!set.Holds(entry)) {
                set.Add(entry);
                list += entry;
            }
        }
    }
}

}  // namespace
}  // namespace tobrin
