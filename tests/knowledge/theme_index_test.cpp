#include "knowledge/theme_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/random_brain.h"
#include "text/cp_string.h"

namespace tobrin {
namespace {

using Words = std::vector<std::string>;

TEST(ThemeIndex, SplitsLinesAsTheScanReadsThem) {
    struct Case {
        const char* line;
        const char* name;
        Words triggers;
        const char* questions;
    };
    const Case cases[] = {
        {"zwierzeta:kot pies =a?;b?;", "zwierzeta", {"kot", "pies"}, "a?;b?;"},
        {"zwierzeta:kot pies=a?;", "zwierzeta", {"kot"}, "a?;"},      // the last word lacks its blank
        {"zwierzeta:kot  pies =a?;", "zwierzeta", {"kot"}, "a?;"},    // an empty word ends the list
        {"zwierzeta: kot =a?;", "zwierzeta", {}, "a?;"},              // a blank right after the colon
        {"zwierzeta:kot =a?;b=c;", "zwierzeta", {"kot"}, "a?;b=c;"},  // the first "=" ends the triggers
        {"a:b:kot =x;", "a", {"b:kot"}, "x;"},                        // only the first colon counts
        {"bez dwukropka kot =x;", "", {"bez", "dwukropka"}, "=x;"},   // no colon: positions count from 0
        {"zwierzeta:kot ", "zwierzeta", {}, ":kot "},                 // no "=": no triggers
        {"", "", {}, ""},
    };
    for (const Case& c : cases) {
        const ThemeLine split = SplitThemeLine(c.line);
        EXPECT_EQ(split.name, c.name) << c.line;
        EXPECT_EQ(split.triggers, c.triggers) << c.line;
        EXPECT_EQ(split.questions, c.questions) << c.line;
    }
}

TEST(ThemeIndex, FindsTheTriggersThatASearchFindsAlsoAfterTheListChanges) {
    test::RandomBrain brain(20261221);
    StringList themes;
    ThemeIndex index;
    for (int round = 0; round < 400; ++round) {
        // Short made-up triggers, so that they also occur inside longer words and across
        // repeated words of a long input.
        auto trigger = [&] { return brain.Word().substr(0, static_cast<std::size_t>(1 + brain.Below(5))); };
        std::string line = "temat" + std::to_string(round) + ":";
        for (int n = brain.Below(4); n >= 0; --n) line += trigger() + " ";
        themes.Add(line + "=co myslisz?;");
        std::string w;
        for (int n = brain.Below(40); n >= 0; --n) w += (brain.OneIn(3) ? trigger() : brain.Word()) + " ";
        w += brain.Word();

        const auto found = index.TriggersIn(themes, w);
        ASSERT_EQ(index.Lines(themes).size(), static_cast<std::size_t>(themes.Count()));
        for (const ThemeLine& split : index.Lines(themes)) {
            for (const std::string& t : split.triggers)
                ASSERT_EQ(found.count(t) != 0, Contains(w, t))
                    << "round " << round << ", \"" << t << "\" in \"" << w << "\"";
        }
    }
}

}  // namespace
}  // namespace tobrin
