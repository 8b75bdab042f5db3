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

}  // namespace
}  // namespace tobrin
