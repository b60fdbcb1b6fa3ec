/*
 * Checks the way from marked-up text to drawn glyphs: parsing tags into characters, reading the
 * styles, sprites and fonts they name, and arranging the characters into lines. Much of it
 * concerns content that cannot be read. A bad sprite or style entry costs only what uses it and is
 * logged once, which is why those tests repeat their work and count messages, while an unreadable
 * font stops the start. Content files are written before the first text that needs them or before
 * a restart, because tables already read are not read again for each text.
 */
#include <fstream>
#include <numeric>

#include <gmock/gmock.h>

#include "engine/canvas/text/Label.h"
#include "engine/canvas/text/TextLayout.h"
#include "engine/canvas/text/Typography.h"
#include "engine/content/Content.h"
#include "engine/core/Text.h"
#include "support/Touch.h"

using namespace Engine;
using namespace Testing;

namespace {

// Arranges the markup at size 20 and gives back its lines from top to bottom. Characters are
// gathered by the height of their pen, which relies on places and characters sharing their
// indices.
std::vector<std::string> LinesOf(std::string_view markup, float width) {
    const RichText text = RichText::Parse(markup);
    const TextLayout layout = TextLayout::Arrange(text, {.fontSize = 20, .width = width});
    std::map<float, std::u32string> lines;
    for (size_t index = 0; index < layout.places.size(); index++) {
        // Pens go down as y falls, so the sign is turned to make the map, sorted by key, start
        // with the top line.
        lines[-layout.places[index].pen.y] += text.characters[index].code;
    }
    std::vector<std::string> result;
    // Trimming removes the space or line break that ends a line. A line holding only a break thus
    // comes out as an empty string and is not lost.
    for (const auto& [depth, line] : lines) result.push_back(Text::Trim(Text::EncodeUtf8(line)));
    return result;
}

}  // namespace

TEST(RichText, TakesOutTagsAndKeepsWhatOnlyLooksLikeOne) {
    World world;
    // A tag is taken out only if both its name and its value make sense, so <i>, <color=#12> and
    // <size=big> stay as text. Known closing tags go even if nothing was opened, and the sprite
    // called null leaves no character behind.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b><color=#fff>b<br><size=70%>c", "ab\nc"},
        {"<align=\"center\"><link=\"terms of use\">a</link></color>", "a"},
        {"1 < 2 > 0 <i>", "1 < 2 > 0 <i>"},
        {"<<b>a<", "<a<"},
        {"<color=#12>a<size=big><>", "<color=#12>a<size=big><>"},
        {"<sprite=\"null\" index=2>a", "a"},
    };
    for (const auto& [markup, plain] : cases) EXPECT_EQ(RichText::Parse(markup).PlainText(), plain);
    // The flag turns the text to capitals, Cyrillic and accented letters included, and the tag in
    // the middle must still be understood.
    EXPECT_EQ(RichText::Parse("ёж <color=red>é</color>", true).PlainText(), "ЁЖ É");
}

TEST(RichText, TagsNestAndLastToTheEnd) {
    World world;
    // Closing a tag brings back what held before it: after </color> the blue gives way to the
    // outer red, and after </size> the fixed size is 0 again. The <b> is never closed and so still
    // holds for the last letter.
    const auto characters = RichText::Parse("a<color=red><size=23>b<color=#00f><b>c</color></size>d").characters;
    EXPECT_FALSE(characters[0].color);
    EXPECT_EQ(characters[1].fixedSize, 23);
    EXPECT_EQ(characters[2].color, Color::Blue);
    EXPECT_EQ(characters[3].color, Color::Red);
    EXPECT_EQ(characters[3].fixedSize, 0);
    EXPECT_TRUE(characters[3].bold);
}

TEST(RichText, SpritesComeFromTheTableAndKeepTheirColoursUnlessTold) {
    World world;
    world.WriteContent("canvas/inline-sprites.yaml", "Coin: [test/coin, test/disc]");
    world.AllowError("has no sprite 'Gem'");
    const auto characters = RichText::Parse(R"(<color=red><sprite="Coin" index=1><sprite="Coin" index=7 tint=1>)"
                                            R"(<sprite="Coin" index=0 color=#00f><sprite="Gem"><sprite="Gem">)")
                                .characters;
    ASSERT_EQ(characters.size(), 3u);
    // The sprite stands inside <color=red> but stays white, which leaves the picture its own
    // colours.
    EXPECT_EQ(characters[0].sprite.Name(), "test/disc");
    EXPECT_EQ(characters[0].color, Color::White);
    // Index 7 is beyond the two pictures and falls back to the first. Clamping or wrapping round
    // would both have given test/disc.
    EXPECT_EQ(characters[1].sprite.Name(), "test/coin");
    EXPECT_EQ(characters[1].color, Color::Red);
    EXPECT_EQ(characters[2].color, Color::Blue);
    // Gem is named twice, adds no character and is reported once.
    EXPECT_EQ(world.Logged("Gem"), 1);
}

// A picture of the table that cannot be read, or that is not there, costs only its own sprite: the others, in its own
// list too, are shown, and each mistake is told once, not again on each text.
TEST(RichText, ASpriteThatCannotBeReadCostsOnlyItself) {
    World world;
    const std::string disc = Content::ReadText("sprites/test/disc.svg");
    // Cuts the file just before its closing tag, so that it can be found but not parsed.
    world.WriteContent("sprites/test/cut.svg", disc.substr(0, disc.rfind("</svg>")));
    world.WriteContent("canvas/inline-sprites.yaml",
                       "Coin: [test/coin, test/cut]\nCut: test/cut\nGone: test/gone\n"
                       "Disc: test/disc\n");
    world.AllowError("the svg tag is never closed");
    world.AllowError("unknown file in sprites/ 'test/gone'");
    std::vector<RichText::Character> characters;
    // The second round would show a message that is repeated for each text.
    for (int frame = 0; frame < 2; frame++) {
        characters = RichText::Parse(R"(<sprite="Coin" index=0><sprite="Coin" index=1><sprite="Cut">)"
                                     R"(<sprite="Gone"><sprite="Disc">)")
                         .characters;
    }
    std::vector<std::string> names;
    for (const RichText::Character& character : characters) names.push_back(character.sprite.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"test/coin", "test/disc"}));
    EXPECT_EQ(world.Logged("the svg tag is never closed"), 1);
    EXPECT_EQ(world.Logged("test/gone"), 1);
}

// The styles and their materials are read once, on the first text. One entry that cannot be read costs only the texts
// that name it: they are drawn in `body`, or without an outline, and it is told once, not again on each text.
TEST(LabelStyles, AnEntryThatCannotBeReadCostsOnlyItself) {
    World world;
    world.WriteContent("canvas/font-materials.yaml", "Good: {outline: 0.1}\nBad: {outline: thick}\n");
    world.AllowError("'thick'");
    world.AllowError("'large'");
    world.AllowError("'Gone'");
    world.AllowError("no style 'body'");
    const std::string styles =
        "good: {size: 50, material: Good}\nnumberless: {size: large}\n"
        "lost: {size: 60, material: Gone}\nplain: {size: 70, material: Bad}\n";
    // The body style is in turn readable, present but wrong, and absent. In the last two cases the
    // built-in size 32 and white take its place.
    for (const std::string body : {"body: {size: 30, color: \"#102030\"}\n", "body: {size: large}\n", ""}) {
        SCOPED_TRACE(body);
        // The log keeps growing over the three rounds, so the counts are captured here, before the
        // restart, and the lambda returns only what has been added since.
        const auto logged = [&, before = std::array{world.Logged("'large'"), world.Logged("'Gone'"),
                                                    world.Logged("no style 'body'"), world.Logged("'thick'")}] {
            return std::array{world.Logged("'large'") - before[0], world.Logged("'Gone'") - before[1],
                              world.Logged("no style 'body'") - before[2], world.Logged("'thick'") - before[3]};
        };
        world.WriteContent("canvas/label-styles.yaml", body + styles);
        // The styles are read once, so the file just written takes effect only after a restart.
        world.Restart();
        const LabelStyle expected = body.find("30") != std::string::npos
                                        ? LabelStyle{.size = 30, .color = Color::FromHex(0x102030)}
                                        : LabelStyle{.size = 32, .color = Color::White};
        for (int frame = 0; frame < 2; frame++) {
            EXPECT_EQ(Typography::DefaultStyle().size, expected.size);
            EXPECT_EQ(Typography::DefaultStyle().color, expected.color);
            EXPECT_EQ(LabelStyle::Named("good").size, 50);
            EXPECT_EQ(LabelStyle::Named("good").material.outline, 0.1f);
            // `lost` has a readable size of 60, but its unknown material makes the whole entry
            // fall back to body. `plain` below names a material that exists with a bad outline,
            // and so keeps its size of 70.
            for (const std::string_view name : {"numberless", "lost"}) {
                EXPECT_EQ(LabelStyle::Named(name).size, expected.size) << name;
                EXPECT_EQ(LabelStyle::Named(name).color, expected.color) << name;
            }
            EXPECT_EQ(LabelStyle::Named("plain").size, 70);
            EXPECT_EQ(LabelStyle::Named("plain").material.outline, 0.0f);
        }
        // A body with the size large adds a second message about that word to the one from
        // `numberless`, making 2.
        const int wrongBody = body.find("large") != std::string::npos ? 1 : 0;
        EXPECT_EQ(logged(), (std::array{1 + wrongBody, 1, body.empty() ? 1 : 0, 1}));
    }
}

TEST(TextLayout, BreaksLinesWhereAReaderWould) {
    using Lines = std::vector<std::string>;
    World world;
    EXPECT_EQ(LinesOf("one two three", 80), (Lines{"one two", "three"}));
    EXPECT_EQ(LinesOf("one<br><br>two", 500), (Lines{"one", "", "two"}));
    // A line may break after a hyphen, and the hyphen stays on the upper line. The slash in the
    // next case offers no such break.
    EXPECT_EQ(LinesOf("anti-aircraft", 80), (Lines{"anti-", "aircraft"}));
    EXPECT_EQ(LinesOf("a 100/200", 85), (Lines{"a", "100/200"}));
    // No letter fits into a width of 1, yet a line takes at least one, so the arranging always
    // moves on.
    EXPECT_EQ(LinesOf("ab", 1), (Lines{"a", "b"}));
}

TEST(TextLayout, KernsAndAlignsEachLine) {
    World world;
    const Font& font = Typography::GetFont(false);
    const TextLayout layout =
        TextLayout::Arrange(RichText::Parse("AV<br><align=right>AV  "), {.fontSize = 100, .width = 500});
    // Advances are in parts of the font size, hence the factor 100. The pair has to be more than 1
    // narrower than its letters side by side.
    EXPECT_LT(layout.size.x, 100 * (font.Advance('A') + font.Advance('V')) - 1);
    EXPECT_LT(font.Kerning(U'Г', U'А'), -0.02f);
    EXPECT_EQ(font.Kerning('H', 'H'), 0);
    EXPECT_EQ(layout.places[0].pen.x, 0);
    // Index 4 is the second V, as the line break counts as a character too. It touches the right
    // edge, so the two spaces after it take no part in the alignment.
    EXPECT_NEAR(layout.places[4].Cell().XMax(), 500, 0.01f);
}

TEST(Font, DrawsTheRoubleSignItLacksAsABarredEr) {
    World world;
    for (const bool bold : {false, true}) {
        const Font& font = Typography::GetFont(bold);
        EXPECT_EQ(font.Advance(U'\u20BD'), font.Advance(U'\u0420'));
        const GlyphBitmap er = font.Rasterise(U'\u0420', 40, 0, 0);
        const GlyphBitmap rouble = font.Rasterise(U'\u20BD', 40, 0, 0);
        const auto ink = [](const GlyphBitmap& bitmap) {
            // The int start value makes the sum an int, which a sum of byte-sized coverage would
            // soon overflow.
            return std::accumulate(bitmap.coverage.begin(), bitmap.coverage.end(), 0);
        };
        // The bar has to add more than 20 fully covered pixels, at 255 each.
        EXPECT_GT(ink(rouble), ink(er) + 20 * 255) << "no bar across the stem";
        EXPECT_LT(rouble.left, er.left) << "the bar stands out left of the stem";
        // The bar must not rise above the letter.
        EXPECT_EQ(rouble.top, er.top);
    }
}

// Every text is laid out in the fonts. Without one, the first label painted read past a layout that was never made;
// with one cut short, the texts in it came out blank.
TEST(Font, AFontThatCannotBeReadEndsTheGameAsItStartsNamingIt) {
    World world;
    const std::string regular = Content::ReadYaml("canvas/fonts.yaml").Require("regular").Text();
    const std::filesystem::path cut = world.DataFolder() / "cut.ttf";
    // Both streams are temporaries that close at the end of this statement, so the copy is fully
    // written before it is cut to a tenth.
    std::ofstream(cut, std::ios::binary) << std::ifstream(regular, std::ios::binary).rdbuf();
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 10);
    // One path leads nowhere and the other to a font cut short. The bold font stays readable, so
    // the message has to name the regular one.
    for (const std::string& font : {std::string("/nowhere/Regular.ttf"), cut.string()}) {
        world.WriteContent("canvas/fonts.yaml", fmt::format("regular: {}\nbold: {}\n", font, regular));
        EXPECT_THAT([&] { world.Restart(); },
                    testing::ThrowsMessage<Font::Unreadable>(testing::HasSubstr("the font " + font)));
        EXPECT_FALSE(Application::IsRunning()) << font;
    }
}

TEST(Label, FindsLinksWhereTheShrunkTextStands) {
    World world;
    const auto label = PlaceCanvas(world, R"(
        - name: Text
          rect: {anchor: bottom-left, size: [300, 40]}
          Label: {text: 'Please read the <link="terms">terms</link>', size: 40, align: right})")
                           ->GetInChildren<Label>();
    // Makes sure that the text is wider than its box of 300, since otherwise nothing would be
    // shrunk and the points below would prove little.
    ASSERT_GT(label->PreferredWidth(), 350);

    const std::optional<int> link = label->LinkAt({280, 20});
    ASSERT_TRUE(link);
    EXPECT_EQ(label->LinkId(*link), "terms");
    // This point lies on the words before the link, and the next one above the box, which is only
    // 40 high.
    EXPECT_FALSE(label->LinkAt({60, 20}));
    EXPECT_FALSE(label->LinkAt({280, 60}));
}
