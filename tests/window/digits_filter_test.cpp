/*
 * Checks the filter for digit fields twice, for single typed characters and for whole pasted
 * texts.
 */
#include "app/window/digits_filter.h"

#include <gtest/gtest.h>

namespace tobrin::window {
namespace {

TEST(DigitsFilterTest, OnlyDigitsAndBackspacePass) {
    struct Case {
        char32_t typed;
        bool passes;
    };
    // Only the ten ASCII digits count: U'٣' is a digit in Unicode and is still refused. Backspace
    // passes so that the user can delete.
    const Case cases[] = {
        {U'0', true},  {U'5', true},   {U'9', true},   {kBackspace, true}, {U'a', false}, {U' ', false},
        {U'-', false}, {U'\r', false}, {U'\t', false}, {27, false},        {U'ł', false}, {U'٣', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassesDigitsFilter(c.typed), c.passes) << static_cast<unsigned>(c.typed);
    }
}

TEST(DigitsFilterTest, PastedTextKeepsItsDigitsInOrder) {
    struct Case {
        const char* pasted;
        const char* kept;
    };
    // What is dropped leaves no gap: "12a3" becomes "123", and "-12" loses its sign.
    const Case cases[] = {
        {"12a3", "123"}, {"", ""},      {"abc", ""},  {"  4 5\t6\n", "456"}, {"nr: 1234567", "1234567"},
        {"żółć9ę", "9"}, {"-12", "12"}, {"١٢3", "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepDigits(c.pasted), c.kept) << c.pasted;
}

}  // namespace
}  // namespace tobrin::window
