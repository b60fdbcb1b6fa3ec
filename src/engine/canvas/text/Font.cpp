/*
 * Opens a font through FreeType, measures its characters and renders them into coverage bitmaps.
 * The constructor opens the face, checks that the file is complete and reads its kerning. After
 * that, `Find` looks each character up once and keeps its glyph index and advance for all the
 * queries. Advances and kerning come from unscaled font units, so they hold at any size, whereas
 * `Rasterise` sets the size on the shared face and loads the outline anew on each call.
 */
#include "engine/canvas/text/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "engine/canvas/text/KerningTable.h"

namespace Engine {

namespace {

constexpr char32_t NoBreakSpace = 0xA0;
constexpr FT_UInt PointsPerInch = 72;

// FreeType's 26.6 fixed point has 64 steps to a pixel: 1.5 becomes 96.
FT_Pos ToFixed(float pixels) { return std::lround(pixels * 64.0f); }

void Fatten(FT_Library library, FT_Glyph& glyph, float radius) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, ToFixed(radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Takes the outer border only; the last argument frees the old glyph once the new one has
    // replaced it. Without a stroker the glyph stays unfattened.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

KerningTable ReadKerning(FT_Face face) {
    FT_ULong length = 0;
    // A null buffer with length 0 asks only for the table's size, which the second call then
    // fills. A font without the table kerns nothing.
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0) return KerningTable();
    std::vector<uint8_t> bytes(length);
    FT_Load_Sfnt_Table(face, TTAG_kern, 0, bytes.data(), &length);
    return KerningTable(std::move(bytes));
}

constexpr char32_t RoubleSign = U'\u20BD';
constexpr char32_t CyrillicEr = U'\u0420';

/// Crosses an Er's stem below its bowl and a little to its left, which makes it a rouble sign.
void AddRoubleBar(GlyphBitmap& bitmap, float size, float outline) {
    if (bitmap.width == 0 || bitmap.top <= 0) return;
    // At size 50 without an outline, an Er 30 wide and 30 high with its top at 30 gets a bar 4
    // thick from row 30 - 9 - 2 = 19, which starts 5 pixels left of the letter and ends before
    // column 5 + 22 = 27.
    const int thickness = std::max(1, static_cast<int>(std::lround(size * 0.08f + 2 * outline)));
    const int overhang = std::max(1, static_cast<int>(std::lround(size * 0.1f)));
    const int row = std::clamp(bitmap.top - static_cast<int>(std::lround(bitmap.top * 0.3f)) - thickness / 2, 0,
                               std::max(0, bitmap.height - thickness));
    // `left` falls by as much as the width grows, so the letter itself keeps its place relative to
    // the pen.
    GlyphBitmap wider{bitmap.width + overhang, bitmap.height, bitmap.left - overhang, bitmap.top};
    wider.coverage.assign(static_cast<size_t>(wider.width) * wider.height, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(bitmap.coverage.begin() + y * bitmap.width, bitmap.width,
                    wider.coverage.begin() + y * wider.width + overhang);
    }
    const int end = overhang + static_cast<int>(std::lround(bitmap.width * 0.72f));
    for (int y = row; y < std::min(row + thickness, wider.height); ++y) {
        std::fill_n(wider.coverage.begin() + y * wider.width, std::min(end, wider.width), uint8_t{255});
    }
    bitmap = std::move(wider);
}

GlyphBitmap Copy(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), glyph.left, glyph.top};
    bitmap.coverage.reserve(source.width * source.rows);
    for (int row = 0; row < bitmap.height; row++) {
        // Rows are stepped by `pitch`, as FreeType may store them wider than the `width` bytes
        // taken from each.
        const uint8_t* start = source.buffer + row * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), start, start + bitmap.width);
    }
    return bitmap;
}

/// Whether every table that a TrueType or OpenType file lists lies within it. FreeType leaves out a table that does
/// not, so a file cut short still opens, as a font whose glyphs come out blank.
bool IsWhole(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const auto read = [&stream](int bytes) {
        uint64_t value = 0;
        for (int at = 0; at < bytes; at++) value = value << 8 | static_cast<uint8_t>(stream.get());
        return value;
    };
    const uint64_t version = read(4);
    if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565) return true;  // "OTTO", "true"
    const uint64_t tables = read(2);
    // The table records start after a header of 12 bytes and take 16 each: tag, check sum, offset
    // and length.
    stream.seekg(12);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    for (uint64_t table = 0; table < tables && stream && !error; table++) {
        read(8);  // its tag and check sum
        const uint64_t offset = read(4);
        if (offset + read(4) > size) return false;
    }
    // A directory that itself breaks off leaves the stream failed, so the file counts as cut
    // short.
    return stream && !error;
}

}  // namespace

struct Font::Face {
    ~Face() { FT_Done_FreeType(library); }

    FT_Library library = nullptr;
    FT_Face face = nullptr;  ///< Owned by the library.
    KerningTable kerning;
};

Font::Font(const std::filesystem::path& file) : _face(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&_face->library) != 0 || FT_New_Face(_face->library, file.c_str(), 0, &_face->face) != 0 ||
        !IsWhole(file)) {
        // `_face` is already built when this throws, so the library is still released although
        // `~Font` does not run.
        throw Unreadable(fmt::format("Cannot read the font {}", file.string()));
    }
    _face->kerning = ReadKerning(_face->face);
}

Font::~Font() = default;

const Font::Glyph& Font::Find(char32_t character) const {
    const auto [entry, isNew] = _glyphs.try_emplace(character);
    Glyph& glyph = entry->second;
    if (isNew) {
        // Index 0 means that the font lacks the character. It is kept like any other, so the
        // lookup is not repeated.
        glyph.index = FT_Get_Char_Index(_face->face, character == NoBreakSpace ? U' ' : character);
        if (glyph.index == 0 && character == RoubleSign) {
            glyph.index = FT_Get_Char_Index(_face->face, CyrillicEr);
            glyph.isBarredEr = glyph.index != 0;
        }
        FT_Fixed advance = 0;
        FT_Get_Advance(_face->face, glyph.index, FT_LOAD_NO_SCALE, &advance);
        // With 2048 units to the em, an advance of 1024 becomes 0.5.
        glyph.advance = static_cast<float>(advance) / _face->face->units_per_EM;
    }
    return glyph;
}

float Font::Advance(char32_t character) const { return Find(character).advance; }

float Font::Kerning(char32_t left, char32_t right) const {
    const int units = _face->kerning.Between(Find(left).index, Find(right).index);
    return static_cast<float>(units) / _face->face->units_per_EM;
}

GlyphBitmap Font::Rasterise(char32_t character, float size, float shift, float outline) const {
    const FT_Face face = _face->face;
    FT_Glyph glyph = nullptr;
    // Light hinting snaps heights to the pixel grid and leaves widths as they were measured.
    if (FT_Set_Char_Size(face, 0, ToFixed(size), PointsPerInch, PointsPerInch) != 0 ||
        FT_Load_Glyph(face, Find(character).index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &glyph) != 0) {
        return {};
    }
    if (outline > 0.0f) Fatten(_face->library, glyph, outline);

    GlyphBitmap bitmap;
    FT_Vector origin{ToFixed(shift), 0};
    // On success the outline is freed and `glyph` points to the bitmap; on failure it is still the
    // outline. Either way the one `FT_Done_Glyph` below frees what is left.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, true) == 0) {
        bitmap = Copy(*reinterpret_cast<FT_BitmapGlyph>(glyph));
        if (Find(character).isBarredEr) AddRoubleBar(bitmap, size, outline);
    }
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace Engine
