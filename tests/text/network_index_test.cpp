/*
 * Holds an index over a list of keys to the answers of plain scans of the same list. Each of the
 * 400 seeded cases fills a list directly, then runs forty steps that query both sides and then may
 * change the list. One index serves a whole case, so it has to keep up both with keys added
 * through it and with edits made to the list without it. The seed is printed with a failure, which
 * lets that case be run again.
 */
#include "text/network_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tobrin {
namespace {

constexpr unsigned kSeed = 4711;

// Keys that are often equal ignoring case: ASCII and Polish capitals (code page 1250),
// blanks, three-letter starts shared by many.
std::string RandomKey(std::mt19937& g) {
    static const std::vector<std::string> pieces = {"kot",
                                                    "Kot",
                                                    "KOT",
                                                    "\xA5la",
                                                    "\xB9la",
                                                    "\x8Cwit",
                                                    "\x9Cwit",
                                                    "ma",
                                                    "MA",
                                                    "pies",
                                                    " ",
                                                    "?",
                                                    "\xA3\xF3"
                                                    "d\xBC",
                                                    "\xB3\xF3"
                                                    "d\x9F",
                                                    ""};
    std::string key;
    // One of the pieces is empty, so the key itself can come out empty.
    for (int n = 1 + static_cast<int>(g() % 3); n > 0; --n) key += pieces[g() % pieces.size()];
    return key;
}

// Gives -1 when no key from that position on holds a blank; a start at or beyond the end skips the
// loop and gives -1 too.
int LiteralFirstWithBlank(const StringList& keys, int from) {
    for (int k = from; k < keys.Count(); ++k) {
        if (keys.Get(k).find(' ') != std::string::npos) return k;
    }
    return -1;
}

std::vector<int> LiteralStartingWith(const StringList& keys, const std::string& prefix) {
    std::vector<int> found;
    for (int k = 0; k < keys.Count(); ++k) {
        // compare() clips to the key's length, so a shorter key is unequal: "ma" does not start
        // with "mas". Case counts here, so "Kot" is not found under "kot".
        if (keys.Get(k).compare(0, prefix.size(), prefix) == 0 && keys.Get(k).size() >= prefix.size())
            found.push_back(k);
    }
    return found;
}

TEST(NetworkIndex, AnswersAsTheScansDoWhileTheListGrowsAndChanges) {
    for (unsigned c = 0; c < 400; ++c) {
        const unsigned seed = kSeed + c;
        std::mt19937 g(seed);
        StringList keys;
        for (int n = static_cast<int>(g() % 30); n > 0; --n) keys.Add(RandomKey(g));
        NetworkIndex index;
        for (int step = 0; step < 40; ++step) {
            // About half the probes are copied from the list so that hits are common. An empty
            // list gives an empty probe, which also keeps % away from zero.
            const std::string probe = g() % 2        ? RandomKey(g)
                                      : keys.Empty() ? ""
                                                     : keys.Get(static_cast<int>(g() % keys.Count()));
            ASSERT_EQ(index.Find(keys, probe), keys.IndexOf(probe))
                << "seed " << seed << " step " << step << " \"" << probe << "\"";
            const std::string prefix = probe.substr(0, 3);
            if (prefix.size() == 3) {
                ASSERT_EQ(index.StartingWith(keys, prefix), LiteralStartingWith(keys, prefix))
                    << "seed " << seed << " step " << step;
            }
            // Runs from 0 to Count() + 1, so searches also begin at the end and one beyond it.
            const int from = static_cast<int>(g() % (keys.Count() + 2));
            ASSERT_EQ(index.FirstWithBlank(keys, from), LiteralFirstWithBlank(keys, from))
                << "seed " << seed << " step " << step;
            // Mostly growth through the index, as learning does; now and then a change behind its back.
            switch (g() % 8) {
                case 0:
                    if (!keys.Empty()) keys.Put(static_cast<int>(g() % keys.Count()), RandomKey(g));
                    break;
                case 1:
                    // Position Count() can be drawn too, so the insert either shifts later keys or
                    // appends.
                    keys.Insert(static_cast<int>(g() % (keys.Count() + 1)), RandomKey(g));
                    break;
                default:
                    index.Add(keys, RandomKey(g));
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace tobrin
