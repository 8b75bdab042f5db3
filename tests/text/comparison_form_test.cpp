/*
 * Pins down two ways of normalising text that share one table of Polish letters. FoldDiacritics
 * rewrites a string in place and leaves ASCII capitals alone, while ToComparisonForm returns the
 * folded text with ASCII lower-cased as well.
 */
#include "text/comparison_form.h"

#include <gtest/gtest.h>

namespace tobrin {
namespace {

TEST(ComparisonForm, FoldsAllEighteenPolishBytes) {
    // The bytes come in pairs of capital and small letter, so \xA5\xB9 gives "aa". The last four
    // are two different letters, Ź and Ż, which both end as z: folding cannot be undone.
    const std::string polish = "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF";
    const std::string plain = "aacceellnnoosszzzz";
    std::string folded = polish;
    FoldDiacritics(folded);
    EXPECT_EQ(folded, plain);
    EXPECT_EQ(ToComparisonForm(polish), plain);
}

TEST(ComparisonForm, LeavesOtherBytesAlone) {
    // C, E, S with caron and U with diaeresis are not Polish letters.
    const std::string other = "\xC8\xE8\xCC\x8A\xDC";
    std::string folded = other;
    FoldDiacritics(folded);
    EXPECT_EQ(folded, other);
    EXPECT_EQ(ToComparisonForm(other), other);
    EXPECT_EQ(FoldChar('?'), '?');
    EXPECT_EQ(FoldChar(0), 0);
}

TEST(ComparisonForm, LowerCasesOnlyAsciiThenFolds) {
    struct Case { const char* in; const char* comparison; const char* folded; };
    const Case cases[] = {
        {"Ala Ma KOTA", "ala ma kota", "Ala Ma KOTA"},
        {"Łódź", "lodz", "lodz"},  // display folding makes a capital Polish letter small
        {"hej :D", "hej :d", "hej :D"},
        {"", "", ""},
        {"123 ?!", "123 ?!", "123 ?!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToComparisonForm(c.in), c.comparison) << c.in;
        std::string folded = c.in;
        FoldDiacritics(folded);
        EXPECT_EQ(folded, c.folded) << c.in;
    }
}

TEST(ComparisonForm, IsIdempotent) {
    // "GĘŚLĄ" becomes "gesla" for comparison but "GesLa" by folding alone; a second pass finds
    // nothing left to change in either.
    const std::string text = "Zażółć GĘŚLĄ jaźń \xC8";
    const std::string once = ToComparisonForm(text);
    EXPECT_EQ(ToComparisonForm(once), once);
    std::string folded = text;
    FoldDiacritics(folded);
    std::string twice = folded;
    FoldDiacritics(twice);
    EXPECT_EQ(twice, folded);
}

}  // namespace
}  // namespace tobrin
