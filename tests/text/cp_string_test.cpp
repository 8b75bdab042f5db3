/*
 * Fixes the edge rules of string helpers that count positions from 1 and use 0 for "not found".
 * The helpers treat a bad position differently: DeleteAt does nothing, while InsertAt and
 * SubString move it into range. Number parsing comes in two forms, TryParseInt with an empty
 * result on failure and ParseInt with an exception.
 */
#include "text/cp_string.h"

#include <gtest/gtest.h>

#include "text/tobrin_error.h"

namespace tobrin {
namespace {

TEST(FindPos, FindsFirstOccurrenceOneBased) {
    struct Case { const char* needle; const char* text; int expected; };
    const Case cases[] = {
        {"a", "banana", 2},  {"na", "banana", 3}, {"x", "banana", 0}, {"", "banana", 0},
        {"", "", 0},         {"a", "", 0},        {"banana", "banana", 1}, {"bananas", "banana", 0},
        {"A", "banana", 0},  // case-sensitive
    };
    for (const auto& c : cases) EXPECT_EQ(FindPos(c.needle, c.text), c.expected) << c.needle << " in " << c.text;
}

// Both follow from FindPos giving 0 for an empty needle, unlike std::string::find, which finds one
// at the start.
TEST(FindPos, EmptyNeedleIsNeverContainedNorABeginning) {
    EXPECT_FALSE(Contains("abc", ""));
    EXPECT_FALSE(BeginsWith("abc", ""));
    EXPECT_TRUE(BeginsWith("abc", "ab"));
    EXPECT_FALSE(BeginsWith("cab", "ab"));
}

TEST(DeleteAt, FollowsEdgeRules) {
    struct Case { int pos; int count; const char* expected; };
    // On six characters, positions 0, -1 and 7 delete nothing, and so does a count of zero or
    // less. A count past the end stops there: 5 with 10 removes only "ef".
    const Case cases[] = {
        {1, 2, "cdef"}, {3, 1, "abdef"}, {0, 2, "abcdef"}, {-1, 2, "abcdef"}, {7, 1, "abcdef"},
        {6, 1, "abcde"}, {5, 10, "abcd"}, {2, 0, "abcdef"}, {2, -3, "abcdef"},
    };
    for (const auto& c : cases) {
        std::string s = "abcdef";
        DeleteAt(s, c.pos, c.count);
        EXPECT_EQ(s, c.expected) << "pos " << c.pos << " count " << c.count;
    }
}

TEST(InsertAt, FollowsEdgeRules) {
    struct Case { int pos; const char* expected; };
    // The valid range is 1 to length + 1, here 4, which appends; 10 acts as 4, and 0 and -5 act as
    // 1.
    const Case cases[] = {{1, "XYabc"}, {2, "aXYbc"}, {3, "abXYc"}, {4, "abcXY"}, {10, "abcXY"}, {0, "XYabc"}, {-5, "XYabc"}};
    for (const auto& c : cases) {
        std::string s = "abc";
        InsertAt(s, "XY", c.pos);
        EXPECT_EQ(s, c.expected) << "pos " << c.pos;
    }
    std::string empty;
    InsertAt(empty, "x", 3);
    EXPECT_EQ(empty, "x");
}

TEST(SubString, FollowsEdgeRules) {
    struct Case { int pos; int count; const char* expected; };
    const Case cases[] = {
        {1, 3, "abc"}, {2, 2, "bc"}, {4, 5, "def"}, {6, 1, "f"}, {7, 1, ""}, {3, 0, ""}, {3, -1, ""},
        {0, 2, "ab"},  // position below 1 counts as 1, count unchanged
        {-4, 3, "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(SubString("abcdef", c.pos, c.count), c.expected) << c.pos << "," << c.count;
    // The number is how many leading characters to drop, so 0 keeps the whole text.
    EXPECT_EQ(TextAfter("abcdef", 2), "cdef");
    EXPECT_EQ(TextAfter("abcdef", 0), "abcdef");
    EXPECT_EQ(TextAfter("abcdef", 6), "");
    EXPECT_EQ(TextAfter("abcdef", 9), "");
}

TEST(ParseInt, AcceptsDecimalAndHexForms) {
    struct Case { const char* text; std::int32_t value; };
    // Hex digits are read as a 32-bit pattern, so $FFFFFFFF is -1, while decimal must fit the
    // signed range. The minimum is written as a subtraction because 2147483648 does not fit a
    // 32-bit int.
    const Case cases[] = {
        {"0", 0},           {"42", 42},          {"-5", -5},          {"+7", 7},
        {"  12", 12},       {"$ff", 255},        {"x1f", 31},         {"X1F", 31},
        {"0x10", 16},       {"0X10", 16},        {"xd", 13},          {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},        {"$FFFFFFFF", -1},   {"x80000000", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        auto value = TryParseInt(c.text);
        // ASSERT leaves the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

TEST(ParseInt, RejectsWhatIsNoNumber) {
    // Blanks are accepted before a number but not after it, and a sign cannot precede a hex
    // prefix. "$100000000" needs 33 bits.
    const char* cases[] = {"", " ", "x", "$", "0x", "1a", "12 ", "2147483648", "-2147483649", "12345678901",
                           "$100000000", "-x1", "+", "-", "1.5", "jeden", "x1g"};
    for (const char* text : cases) EXPECT_FALSE(TryParseInt(text).has_value()) << '"' << text << '"';
}

TEST(ParseInt, ThrowsProjectErrorNamingTheText) {
    try {
        ParseInt("abc");
        FAIL() << "no error";
    } catch (const TobrinError& error) {
        // The quotes are part of the search, so the message must set the rejected text in them.
        EXPECT_NE(std::string(error.what()).find("\"abc\""), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tobrin
