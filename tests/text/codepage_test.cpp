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

// The build converts the ordinary literals of engine sources (this one included) from UTF-8
// to code page 1250 for any compiler; iconv's conversion of the same letters is the measure.
TEST(Codepage, EngineLiteralsHoldCodePage1250Bytes) {
    const std::string utf8Letters = "\xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC3\xB3\xC5\x9B\xC5\xBA\xC5\xBC\xC4\x84\xC4\x86\xC4\x98\xC5\x81\xC5\x83\xC3\x93\xC5\x9A\xC5\xB9\xC5\xBB";  // the letters below, as UTF-8 bytes
    const std::string cp = Utf8ToCp1250(utf8Letters);
    ASSERT_EQ(cp.size(), 18u);
    EXPECT_EQ(std::string("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"), cp);
    EXPECT_EQ(std::string(R"(ąćęłńóśźż
ĄĆĘŁŃÓŚŹŻ)"), cp.substr(0, 9) + "\n" + cp.substr(9));
    const char letters[] = {'ą', 'ć', 'ę', 'ł', 'ń', 'ó', 'ś', 'ź', 'ż', 'Ą', 'Ć', 'Ę', 'Ł', 'Ń', 'Ó', 'Ś', 'Ź', 'Ż'};
    EXPECT_EQ(std::string(letters, sizeof letters), cp);
    // u8 literals are not the engine's text: they stay UTF-8.
    EXPECT_EQ(Utf8(u8"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"), utf8Letters);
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
        {std::string("\xFF\xFEk\0o\0t\0", 8), "UTF-16 (ze znacznikiem BOM)"},
        {std::string("\xFE\xFF\0k\0o\0t", 8), "UTF-16 (ze znacznikiem BOM)"},
        {std::string("\xFF\xFE\0\0k\0\0\0", 8), "UTF-32 (ze znacznikiem BOM)"},
        {repeated(std::string_view("a\0", 2), 100), "UTF-16"},
        {repeated(std::string_view("\0a", 2), 100), "UTF-16"},
        {"kot=pies;\r\n\xB9\xE6\xEA;\r\n", nullptr},
        // Code page 1250 text may begin as a mark does ("˙ţ", "ďťż"): not enough.
        {"\xFF\xFEkot=pies;", nullptr},
        {"\xEF\xBB\xBFkot=\xB9;", nullptr},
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
