#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

/// A font's `kern` table in version 1.0, with lists of pairs and grids of classes. FreeType reads only version 0.
class KerningTable {
public:
    /// Any other version, and whatever is malformed, kerns nothing.
    explicit KerningTable(std::vector<uint8_t> bytes = {});

    /// Font units to add between two glyphs.
    int Between(unsigned left, unsigned right) const;

private:
    /// Big-endian; 0 beyond the end.
    unsigned Word(size_t offset) const;
    unsigned LongWord(size_t offset) const { return Word(offset) << 16 | Word(offset + 2); }

    std::optional<int> FromPairs(size_t start, unsigned left, unsigned right) const;
    std::optional<int> FromClasses(size_t start, unsigned left, unsigned right) const;
    unsigned ClassOffset(size_t table, unsigned glyph) const;

    std::vector<uint8_t> _bytes;
    std::vector<size_t> _subtables;  ///< Where each starts.
};

}  // namespace Engine
