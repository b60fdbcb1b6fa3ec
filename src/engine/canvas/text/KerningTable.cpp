/*
 * Finds the kerning of two glyphs directly in the raw bytes of the table. The constructor records
 * where each subtable starts, and `Between` asks them in file order until one has a value. Reads
 * past the end give 0, which the lookups treat as absent, so lengths need no checks of their own.
 */
#include "engine/canvas/text/KerningTable.h"

namespace Engine {

namespace {

constexpr unsigned Version = 0x00010000;
constexpr size_t HeaderSize = 8;  ///< of the table, and of each subtable
constexpr size_t FormatField = 4;
constexpr unsigned PairsFormat = 0;
constexpr unsigned ClassesFormat = 2;

constexpr size_t FirstPair = HeaderSize + 8;
constexpr size_t PairSize = 6;
constexpr size_t LeftClassesField = HeaderSize + 2;
constexpr size_t RightClassesField = HeaderSize + 4;
constexpr size_t GridField = HeaderSize + 6;

}  // namespace

KerningTable::KerningTable(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {
    if (LongWord(0) != Version) return;
    // Each subtable begins with its own length. A length of 0, also read past the end, stops the
    // walk, which would otherwise never advance.
    for (size_t start = HeaderSize; LongWord(start) > 0; start += LongWord(start)) _subtables.push_back(start);
}

// Single pairs come first in the table, as exceptions to their classes.
int KerningTable::Between(unsigned left, unsigned right) const {
    for (const size_t start : _subtables) {
        std::optional<int> value;
        // The whole word is compared, so a subtable with flags set beside its format is passed
        // over.
        if (Word(start + FormatField) == PairsFormat) value = FromPairs(start, left, right);
        if (Word(start + FormatField) == ClassesFormat) value = FromClasses(start, left, right);
        if (value) return *value;
    }
    return 0;
}

unsigned KerningTable::Word(size_t offset) const {
    return offset + 1 < _bytes.size() ? _bytes[offset] << 8 | _bytes[offset + 1] : 0;
}

std::optional<int> KerningTable::FromPairs(size_t start, unsigned left, unsigned right) const {
    // Pairs are sorted by this key, as the binary search requires: glyphs 3 and 5 give 0x00030005.
    const unsigned wanted = left << 16 | right;
    const auto glyphsOf = [&](unsigned pair) { return LongWord(start + FirstPair + pair * PairSize); };
    const auto pairs = std::views::iota(0u, Word(start + HeaderSize));
    const auto found = std::ranges::lower_bound(pairs, wanted, {}, glyphsOf);
    if (found == pairs.end() || glyphsOf(*found) != wanted) return std::nullopt;
    return static_cast<int16_t>(Word(start + FirstPair + *found * PairSize + sizeof wanted));
}

std::optional<int> KerningTable::FromClasses(size_t start, unsigned left, unsigned right) const {
    const unsigned row = ClassOffset(start + Word(start + LeftClassesField), left);
    const unsigned column = ClassOffset(start + Word(start + RightClassesField), right);
    // Class entries are byte offsets, and a row's already includes the grid's start. A left glyph
    // without a class has 0, which falls below the grid; row 220 and column 4 read the value at
    // 224.
    if (row < Word(start + GridField)) return std::nullopt;
    return static_cast<int16_t>(Word(start + row + column));
}

unsigned KerningTable::ClassOffset(size_t table, unsigned glyph) const {
    const unsigned first = Word(table);
    const unsigned count = Word(table + 2);
    return glyph >= first && glyph - first < count ? Word(table + 4 + 2 * (glyph - first)) : 0;
}

}  // namespace Engine
