#include "comparison_form.h"

namespace tobrin {

unsigned char FoldChar(unsigned char byte) {
    switch (byte) {
        case 0xA5: case 0xB9: return 'a';
        case 0xC6: case 0xE6: return 'c';
        case 0xCA: case 0xEA: return 'e';
        case 0xA3: case 0xB3: return 'l';
        case 0xD1: case 0xF1: return 'n';
        case 0xD3: case 0xF3: return 'o';
        case 0x8C: case 0x9C: return 's';
        case 0x8F: case 0x9F: return 'z';
        case 0xAF: case 0xBF: return 'z';
        default: return byte;
    }
}

void FoldDiacritics(std::string& text) {
    for (char& c : text) c = static_cast<char>(FoldChar(static_cast<unsigned char>(c)));
}

std::string ToComparisonForm(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte - 'A' + 'a');
        c = static_cast<char>(FoldChar(byte));
    }
    return result;
}

}  // namespace tobrin
