#include "text/codepage.h"

#include <gtest/gtest.h>

namespace tobrin {
namespace {

// Literals of this file are compiled to code page 1250; u8 literals stay UTF-8.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(Codepage, RoundTripsPolishText) {
    const std::string utf8 = Utf8(u8"Zażółć gęślą jaźń ŻÓŁĆ");
    const std::string cp = Utf8ToCp1250(utf8);
    EXPECT_EQ(cp.size(), 22u);
    EXPECT_EQ(cp, "Zażółć gęślą jaźń ŻÓŁĆ");
    EXPECT_EQ(Cp1250ToUtf8(cp), utf8);
}

TEST(Codepage, ReplacesWhatCodePageLacks) {
    struct Case { const char* utf8; const char* cp; };
    const Case cases[] = {
        {"a\xE2\x98\x83" "b", "a?b"},  // snowman
        {"\xE4\xB8\xAD", "?"},
        {"x\xFFy", "x?y"},           // not UTF-8
        {"\xC5", "?"},               // truncated sequence
        {"ok", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp) << c.utf8;
    EXPECT_EQ(Cp1250ToUtf8("a\x98" "b"), "a?b");  // undefined in code page 1250
}

TEST(Codepage, ValidityOfBytes) {
    EXPECT_TRUE(IsValidCp1250("zwykły tekst ąę ?"));
    EXPECT_FALSE(IsValidCp1250("a\x81"));
    EXPECT_FALSE(IsValidCp1250("\x98"));
}

TEST(Codepage, ForeignEncodingShowsByMarksOrZeroBytes) {
    auto repeated = [](std::string_view unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += unit;
        return text;
    };
    struct Case {
        std::string bytes;
        const char* encoding;  // nullptr: code page 1250 as far as can be seen
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFkot=pies;", "UTF-8 (ze znacznikiem BOM)"},
        {"\xFF\xFEk\0o\0t\0", "UTF-16 (ze znacznikiem BOM)"},
        {"\xFE\xFF\0k\0o\0t", "UTF-16 (ze znacznikiem BOM)"},
        {std::string("\xFF\xFE\0\0k\0\0\0", 8), "UTF-32 (ze znacznikiem BOM)"},
        {repeated(std::string_view("a\0", 2), 100), "UTF-16"},
        {repeated(std::string_view("\0a", 2), 100), "UTF-16"},
        {"kot=pies;\r\n\xB9\xE6\xEA;\r\n", nullptr},
        // A zero byte that learning took from an odd input line is no sign of UTF-16.
        {std::string("kot=\0;\r\npies=a;\r\n", 18), nullptr},
        {"", nullptr},
        {std::string("a\0", 2), nullptr},
    };
    for (const auto& c : cases) {
        const char* found = ForeignEncoding(c.bytes);
        if (c.encoding == nullptr) {
            EXPECT_EQ(found, nullptr) << c.bytes;
        } else {
            ASSERT_NE(found, nullptr) << c.bytes;
            EXPECT_STREQ(found, c.encoding);
        }
    }
}

}  // namespace
}  // namespace tobrin
