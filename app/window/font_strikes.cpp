/*
 * Finds the bitmap location table of a font and exchanges two of its strike records in a copy.
 * WithStrikeFirst gets the table's place from FindTable, and both read numbers through Read. Sizes
 * are checked against the data before the records are read, and data that is too short gives
 * nothing.
 */
#include "font_strikes.h"

#include <cstdint>

namespace tobrin::window {

namespace {

constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kStrikeRecordSize = 48;  // a bitmapSizeTable
constexpr std::size_t kStrikeHeaderSize = 8;   // version, numSizes
constexpr std::size_t kPpemYOffset = 45;

// Reads a big-endian number: the bytes 01 02 give 1 * 256 + 2 = 258. The caller must have checked
// that the bytes exist.
std::uint32_t Read(std::string_view data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

std::optional<std::size_t> FindTable(std::string_view font, std::string_view tag) {
    if (font.size() < 12) return std::nullopt;
    const std::uint32_t tables = Read(font, 4, 2);
    for (std::uint32_t i = 0; i < tables; ++i) {
        // The table records follow the 12-byte font header, so record 1 starts at 12 + 16 = 28.
        const std::size_t record = 12 + i * kTableRecordSize;
        if (record + kTableRecordSize > font.size()) return std::nullopt;
        if (font.substr(record, 4) == tag) return Read(font, record + 8, 4);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WithStrikeFirst(std::string_view font, int ppem) {
    const std::optional<std::size_t> table = FindTable(font, "EBLC");
    if (!table || *table + kStrikeHeaderSize > font.size()) return std::nullopt;
    const std::uint32_t strikes = Read(font, *table + 4, 4);
    const std::size_t first = *table + kStrikeHeaderSize;
    if (first + strikes * kStrikeRecordSize > font.size()) return std::nullopt;
    for (std::uint32_t i = 0; i < strikes; ++i) {
        const std::size_t record = first + i * kStrikeRecordSize;
        if (static_cast<unsigned char>(font[record + kPpemYOffset]) != ppem) continue;
        // The records' offsets count from the table's start, so records can change places.
        std::string result(font);
        // Both halves of the exchange read from font, which stays unchanged, so no temporary copy
        // is needed. A strike that is already first gives an identical copy. The table's checksum
        // still holds, since it is a sum of 4-byte words and whole 48-byte records only change
        // places.
        result.replace(first, kStrikeRecordSize, font.substr(record, kStrikeRecordSize));
        result.replace(record, kStrikeRecordSize, font.substr(first, kStrikeRecordSize));
        return result;
    }
    return std::nullopt;
}

}  // namespace tobrin::window
