/*
 * Maps bytes of code page 1250 text through lookup tables so that texts compare alike despite case
 * and Polish diacritics. FoldChar alone defines the letter pairs; Tables builds both foldings from
 * it on first use, and the string functions only look bytes up. One byte gives one byte, so
 * lengths and positions stay valid after folding.
 */
#include "comparison_form.h"

namespace tobrin {

unsigned char FoldChar(unsigned char byte) {
    switch (byte) {
        case 0xA5:
        case 0xB9:
            return 'a';
        case 0xC6:
        case 0xE6:
            return 'c';
        case 0xCA:
        case 0xEA:
            return 'e';
        case 0xA3:
        case 0xB3:
            return 'l';
        case 0xD1:
        case 0xF1:
            return 'n';
        case 0xD3:
        case 0xF3:
            return 'o';
        case 0x8C:
        case 0x9C:
            return 's';
        case 0x8F:
        case 0x9F:
            return 'z';
        case 0xAF:
        case 0xBF:
            return 'z';
        default:
            return byte;
    }
}

namespace {

// Both foldings as tables, so that a long line costs one lookup per byte.
struct FoldTables {
    unsigned char diacritics[256];
    unsigned char comparison[256];
};

const FoldTables& Tables() {
    static const FoldTables tables = [] {
        FoldTables t{};
        for (int b = 0; b < 256; ++b) {
            auto byte = static_cast<unsigned char>(b);
            // Plain capitals stay here, but a Polish capital still becomes a small letter: 0xA3
            // gives "l", "L" stays "L".
            t.diacritics[b] = FoldChar(byte);
            if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte - 'A' + 'a');
            t.comparison[b] = FoldChar(byte);
        }
        return t;
    }();
    return tables;
}

}  // namespace

void FoldDiacritics(std::string& text) {
    const auto& fold = Tables().diacritics;
    // The cast to unsigned char keeps bytes from 0x80 up from becoming negative indexes where char
    // is signed.
    for (char& c : text) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
}

std::string ToComparisonForm(std::string_view text) {
    const auto& fold = Tables().comparison;
    std::string result(text);
    for (char& c : result) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    return result;
}

}  // namespace tobrin
