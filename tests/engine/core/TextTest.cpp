/*
 * Checks how text is formatted, parsed, split, changed in case, decoded and wrapped. Number
 * follows the marks of the language in use, while Invariant and JSON keep a point whatever the
 * language. Format uses the same number patterns within composite texts. Parsing returns an empty
 * optional unless the whole text is a number that fits.
 */
#include "engine/core/Text.h"

#include "engine/content/Enum.h"
#include "engine/core/DateTime.h"
#include "engine/core/JSONObject.h"
#include "engine/locale/Localization.h"
#include "support/World.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

enum class Fuse { Impact, Delayed };
ENUM_NAMES(Fuse, Impact, Delayed);

}  // namespace

TEST(Text, NumberPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // Halves round away from zero, and a result of zero loses its minus sign. Rounding goes by the
    // decimal digits as written: 2.675 is stored as slightly less than that, yet gives 2.68.
    const Case cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.2, "0", "0"},
        {5, "00", "05"},
        {9.96, "0.0", "10.0"},
        {0.04, "0.0", "0.0"},
        {1.5, "0.##", "1.5"},
        {2.675, "0.##", "2.68"},
        {3, "0.##", "3"},
        {3, "0.0#", "3.0"},
        {15.6, "F1", "15.6"},
        {1e-7, "F6", "0.000000"},
        {-1234567.5, "N0", "-1,234,568"},
        {999.5, "N0", "1,000"},
        {5, "0,0", "05"},
        {123456, "0,0", "123,456"},
        {7, "D3", "007"},
        {0.1, "", "0.1"},
        {120, "", "120"},
    };
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(Text::Number(value, pattern), text) << pattern;

    EXPECT_EQ(Text::Number(0.1f), "0.1");
    // As a float this is just under 0.35. Widened to a double and rounded, it would give 0.3.
    EXPECT_EQ(Text::Number(0.35f, "0.0"), "0.4");
    // This is 2^53 + 1, which a double cannot hold, so integers must not be converted to one.
    EXPECT_EQ(Text::Number(9'007'199'254'740'993, "N0", " "), "9 007 199 254 740 993");
}

TEST(Text, ShownNumbersTakeTheLanguagesMarksAndMachinesAPoint) {
    Testing::World world;
    Localization::SetLanguage("Russian");
    EXPECT_EQ(Text::Number(2.4, "0.#"), "2,4");
    EXPECT_EQ(Text::Number(1234.5, "N1"), "1\u00A0234,5");
    EXPECT_EQ(Text::Number(0.25f), "0,25");
    EXPECT_EQ(Text::Number(12), "12");
    EXPECT_EQ(Text::Invariant(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(Text::Invariant(0.1f), "0.1");
    EXPECT_EQ(Engine::JSONObject({{"price", 0.99}, {"share", 0.5f}}).ToString(), R"({"price":0.99,"share":0.5})");
    Localization::SetLanguage("English");
    EXPECT_EQ(Text::Number(2.4, "0.#"), "2.4");
}

TEST(Text, Composites) {
    EXPECT_EQ(Text::Format("{0}{2}{1}", 1, "b", ':'), "1:b");
    EXPECT_EQ(Text::Format("{0} {1:N0} {2:0.##}", true, 12000, 0.125f), "True 12,000 0.13");
    // Width counts characters: this letter takes two bytes but still gets two spaces. A negative
    // width aligns to the left.
    EXPECT_EQ(Text::Format("[{0,3}|{0,-3}]", std::string("я")), "[  я|я  ]");
    EXPECT_EQ(Text::Format(R"({0:hh\:mm\:ss})", TimeSpan::FromSeconds(3725)), "01:02:05");
    // Doubled braces become single ones. A placeholder with no argument, a named one and a lone
    // brace are copied as they stand.
    EXPECT_EQ(Text::Format("{{{0}}} {1} {name} {", Vector2(1, 2)), "{(1.00, 2.00)} {1} {name} {");
}

TEST(Text, EnumerationsPrintTheirNames) {
    // A value without a name prints as its number.
    EXPECT_EQ(Text::Format("{0} {1}", Fuse::Delayed, Fuse{7}), "Delayed 7");
    EXPECT_EQ(fmt::format("{:>7}", Fuse::Impact), " Impact");
}

TEST(Text, ParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(Text::ParseInt(" +12\n"), 12);
    EXPECT_EQ(Text::ParseLong("-9007199254740993"), -9'007'199'254'740'993);
    EXPECT_EQ(Text::ParseFloat("-1.5e2"), -150.0f);
    // The last one is one more than the largest int, so it is refused and not clamped.
    for (const char* bad : {"", "1.5", "12a", "+-1", "2147483648"}) EXPECT_FALSE(Text::ParseInt(bad)) << bad;
    for (const char* bad : {"1,5", "nan", "inf", "1e99"}) EXPECT_FALSE(Text::ParseFloat(bad)) << bad;
}

TEST(Text, SplittingAndReplacing) {
    EXPECT_THAT(Text::Split("5;;7;", ';'), ElementsAre("5", "", "7", ""));
    EXPECT_THAT(Text::Split("", ';'), ElementsAre(""));
    EXPECT_THAT(Text::SplitNonEmpty("/a//b", '/'), ElementsAre("a", "b"));
    EXPECT_EQ(Text::Replace("a--b--", "--", "---"), "a---b---")
        << "a replacement that holds the pattern is not searched again";
    EXPECT_EQ(Text::Replace("ab", "", "X"), "ab");
}

TEST(Text, Unicode) {
    // In Latin-1 the division and multiplication signs sit 0x20 apart among the letters, so a
    // plain shift of the range would turn one into the other.
    EXPECT_EQ(Text::ToUpper("Ёлка ёж é ÷ az"), "ЁЛКА ЁЖ É ÷ AZ");
    EXPECT_EQ(Text::ToLower("ЁЯ × AZ"), "ёя × az");
    EXPECT_EQ(Text::DecodeUtf8("aя₽𝄞"), U"aя₽𝄞");
    EXPECT_EQ(Text::EncodeUtf8(U"aя₽𝄞"), "aя₽𝄞");
    // Each damaged sequence gives one replacement: a stray continuation byte, the overlong pair C0
    // 80, the cut-off E2 82 and a lead byte at the end. The "z" after a cut-off sequence is not
    // swallowed.
    EXPECT_EQ(Text::DecodeUtf8("\x80z\xC0\x80\xE2\x82z\xD1"), U"\uFFFDz\uFFFD\uFFFDz\uFFFD");
}

TEST(Text, WrapBreaksAtSpacesAndSlashesAndCutsWhatHasNeither) {
    // At ten characters to a line, "/home/player/" is 13 long and so breaks after its first slash,
    // while "long folder", at 11, misses by one.
    const std::pair<const char*, const char*> cases[] = {
        {"fits here", "fits here"},
        {"one two three four", "one two\nthree four"},
        // The space at the line's end goes with it.
        {"ten chars! next", "ten chars!\nnext"},
        {"/home/player/a long folder", "/home/\nplayer/a\nlong\nfolder"},
        {"aaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaa\naaaaaaaaaa\naaa"},
        // Characters, not bytes.
        {"ёёёёёёёёёё ё", "ёёёёёёёёёё\nё"},
        {"kept\nbreaks here", "kept\nbreaks\nhere"},
        {"", ""},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Text::Wrap(text, 10), lines) << text;
}
