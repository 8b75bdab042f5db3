/*
 * Checks the function that brings the bitmap strike of a wanted size to the front of a font's
 * location table. The tests build a minimal font in memory, mark its strike records A, B, C and
 * read the marks back from the result. A last test uses the real font file where it is installed.
 */
#include "app/window/font_strikes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tobrin::window {
namespace {

// Writes the number with its highest byte first, as font files store it, filling from the last
// byte backwards: 0x20000 in four bytes becomes 00 02 00 00.
void Put(std::string& data, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) data[at + i] = static_cast<char>(value & 0xFF);
}

// A font file with a table directory of two tables and a bitmap location table with one
// strike record per ppem; each record's first byte marks it.
std::string FontWithStrikes(const std::vector<int>& ppems) {
    // The file header takes 12 bytes and each of the two table entries 16, so the directory ends
    // at 44. The location table then starts at 48 and its first record, after 8 bytes of table
    // header, at 56.
    const std::size_t directory = 12 + 2 * 16;
    const std::size_t eblc = directory + 4;  // some bytes of another table come first
    std::string data(eblc + 8 + ppems.size() * 48, '\0');
    Put(data, 4, 2, 2);
    data.replace(12, 4, "head");
    Put(data, 12 + 8, directory, 4);
    data.replace(28, 4, "EBLC");
    Put(data, 28 + 8, eblc, 4);
    Put(data, eblc, 0x20000, 4);
    Put(data, eblc + 4, static_cast<std::uint32_t>(ppems.size()), 4);
    for (std::size_t i = 0; i < ppems.size(); ++i) {
        const std::size_t record = eblc + 8 + i * 48;
        data[record] = static_cast<char>('A' + i);
        // Bytes 44 and 45 of a record hold the horizontal and the vertical size in pixels per em.
        data[record + 44] = static_cast<char>(ppems[i]);
        data[record + 45] = static_cast<char>(ppems[i]);
    }
    return data;
}

std::string Marks(const std::string& font, std::size_t strikes) {
    const std::size_t first = 12 + 2 * 16 + 4 + 8;
    std::string marks;
    for (std::size_t i = 0; i < strikes; ++i) marks += font[first + i * 48];
    return marks;
}

TEST(FontStrikesTest, MovesTheStrikeOfThePpemToTheFront) {
    struct Case {
        int ppem;
        const char* marks;
    };
    // The wanted record changes places with the first one and the others stay: 20 gives CBA, where
    // shifting them along would give CAB.
    const Case cases[] = {{13, "ABC"}, {16, "BAC"}, {20, "CBA"}};
    const std::string font = FontWithStrikes({13, 16, 20});
    for (const Case& c : cases) {
        const auto moved = WithStrikeFirst(font, c.ppem);
        ASSERT_TRUE(moved) << c.ppem;
        EXPECT_EQ(Marks(*moved, 3), c.marks);
        EXPECT_EQ(moved->size(), font.size());
        EXPECT_EQ(moved->substr(0, 52), font.substr(0, 52));  // nothing before the records changes
    }
}

TEST(FontStrikesTest, GivesNothingForAMissingStrikeOrABrokenFile) {
    const std::string font = FontWithStrikes({13, 16});
    EXPECT_FALSE(WithStrikeFirst(font, 11));
    // Two records end at 56 + 96 = 152. Ten bytes less cuts into the second, the one with the size
    // asked for.
    EXPECT_FALSE(WithStrikeFirst(font.substr(0, font.size() - 10), 16));  // records cut short
    EXPECT_FALSE(WithStrikeFirst("", 16));
    std::string noTable = font;
    // Only the tag changes, so this fails for want of the table and not for its contents.
    noTable.replace(28, 4, "glyf");
    EXPECT_FALSE(WithStrikeFirst(noTable, 16));
}

TEST(FontStrikesTest, TheWineFaceHasTheStrikesTheWindowUses) {
    const std::filesystem::path path = "/usr/share/wine/fonts/ms_sans_serif.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "fonts-wine is not installed";
    std::ifstream file(path, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(file)), {});
    for (int ppem : {13, 16}) EXPECT_TRUE(WithStrikeFirst(font, ppem)) << ppem;
}

}  // namespace
}  // namespace tobrin::window
