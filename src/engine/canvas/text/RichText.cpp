/*
 * Turns tagged markup into a flat list of characters that each carry their full look. The parser
 * walks the markup from left to right and either applies a bracketed piece as a tag or adds it as
 * text. Opening and closing tags only change the stacks of open values, and each character copies
 * the tops of those stacks when it is added. The order of the markup therefore decides what a tag
 * affects.
 */
#include "engine/canvas/text/RichText.h"

#include "engine/canvas/text/Typography.h"
#include "engine/core/Text.h"

namespace Engine {

namespace {

using Character = RichText::Character;

/// `<name=value key=value ...>`, with the quotes taken off the values.
struct Tag {
    // Quotes are dropped, and a space between them stays in the value. `sprite="Big Coin" index=2`
    // gives the name `sprite` and the values sprite = Big Coin and index = 2.
    static Tag Read(std::string_view inside) {
        Tag tag;
        std::string word;
        bool isQuoted = false;
        for (const char letter : inside) {
            if (letter == '"') {
                isQuoted = !isQuoted;
            } else if (letter == ' ' && !isQuoted) {
                tag.Add(std::exchange(word, {}));
            } else {
                word += letter;
            }
        }
        tag.Add(word);
        return tag;
    }

    // The first word names the tag, and its value is stored under that same name, which is where
    // `Value()` looks. A leading space makes the first word empty, so `< b>` has no name and stays
    // text.
    void Add(const std::string& word) {
        // A word without "=" is all key and has an empty value. Both clamps keep `substr` from
        // starting beyond the end, where it would throw.
        const size_t equals = std::min(word.find('='), word.size());
        const std::string key = word.substr(0, equals);
        if (values.empty()) name = key;
        values[key] = word.substr(std::min(equals + 1, word.size()));
    }

    std::string Value(const std::string& key) const { return values.contains(key) ? values.at(key) : ""; }
    std::string Value() const { return Value(name); }

    std::string name;
    std::map<std::string, std::string> values;
};

/// The values of the open tags of one kind.
template <class T>
class Nesting {
public:
    T Current() const { return _values.empty() ? T() : _values.back(); }
    // An empty value opens nothing and returns false, which makes the parser show the tag as text.
    bool Open(std::optional<T> value) {
        if (value) _values.push_back(*value);
        return value.has_value();
    }
    // True even when nothing is open, so a stray closing tag vanishes instead of being shown.
    bool Close() {
        if (!_values.empty()) _values.pop_back();
        return true;
    }

private:
    std::vector<T> _values;
};

// Nested sizes do not multiply: a 50% inside a 50% is still 50% of the label's size, as only the
// innermost value is read.
struct Size {
    float share = 1.0f;
    float fixed = 0.0f;
};

// "70%" gives a share of 0.7 and "23" a fixed 23. Zero and negative sizes are refused, since a
// fixed size of 0 means that none is set.
std::optional<Size> ParseSize(std::string_view text) {
    const bool isShare = text.ends_with('%');
    const std::optional<float> number = Text::ParseFloat(text.substr(0, text.size() - isShare));
    if (!number || *number <= 0.0f) return std::nullopt;
    return isShare ? Size{.share = *number / 100.0f} : Size{.fixed = *number};
}

std::optional<float> ParseAlign(std::string_view text) {
    if (text == "left") return 0.0f;
    if (text == "center") return 0.5f;
    if (text == "right") return 1.0f;
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(bool upperCase) : _upperCase(upperCase) {}

    RichText Run(std::string_view markup) {
        while (!markup.empty()) {
            // Another "<" before the ">" means that this one opens no tag: in "<3 <b>", "<3 "
            // becomes text and `<b>` is then read by itself.
            const size_t close = markup.front() == '<' ? markup.find_first_of("<>", 1) : markup.npos;
            if (close != markup.npos && markup[close] == '>' && Apply(Tag::Read(markup.substr(1, close - 1)))) {
                markup.remove_prefix(close + 1);
            } else {
                // The search starts at 1 to step over a "<" that was just refused; from 0 it would
                // find that one again and the loop would never end.
                const size_t end = std::min(markup.find('<', 1), markup.size());
                AddText(markup.substr(0, end));
                markup.remove_prefix(end);
            }
        }
        return std::move(_text);
    }

private:
    /// False if it is no tag after all.
    bool Apply(const Tag& tag) {
        if (tag.name == "b") return _bold.Open(true);
        if (tag.name == "/b") return _bold.Close();
        if (tag.name == "color") return OpenWith(_color, ParseColor(tag.Value()));
        if (tag.name == "/color") return _color.Close();
        if (tag.name == "size") return _size.Open(ParseSize(tag.Value()));
        if (tag.name == "/size") return _size.Close();
        if (tag.name == "align") return OpenWith(_align, ParseAlign(tag.Value()));
        if (tag.name == "/align") return _align.Close();
        if (tag.name == "link") return OpenLink(tag.Value());
        if (tag.name == "/link") return _link.Close();
        if (tag.name == "sprite") return AddSprite(tag);
        if (tag.name == "br") return AddText("\n");
        return false;
    }

    // Tests the value first, because an empty optional passed straight to `Open` would be wrapped
    // as a present value and accepted.
    template <class T>
    static bool OpenWith(Nesting<std::optional<T>>& nesting, std::optional<T> value) {
        return value && nesting.Open(std::make_optional(value));
    }

    // Each link tag adds an entry, even for an id already listed, so two links with one id keep
    // separate indices.
    bool OpenLink(std::string id) {
        _text.links.push_back(std::move(id));
        return OpenWith(_link, std::optional(static_cast<int>(_text.links.size()) - 1));
    }

    bool AddText(std::string_view text) {
        for (const char32_t code : Text::DecodeUtf8(_upperCase ? Text::ToUpper(text) : std::string(text))) {
            // Dropping carriage returns leaves a single line break for "\r\n".
            if (code != U'\r') _text.characters.push_back(Styled(code == U'\t' ? U' ' : code));
        }
        return true;
    }

    bool AddSprite(const Tag& tag) {
        Character character = Styled(RichText::SpriteCharacter);
        character.sprite = Typography::InlineSprite(tag.Value(), Text::ParseInt(tag.Value("index")).value_or(0));
        // With tint=1 the sprite keeps the text colour from `Styled`; otherwise it takes its own
        // colour, or white.
        if (tag.Value("tint") != "1") character.color = ParseColor(tag.Value("color")).value_or(Color::White);
        // A sprite that is not found adds no character, yet the tag still counts as read and is
        // not shown.
        if (character.sprite) _text.characters.push_back(std::move(character));
        return true;
    }

    Character Styled(char32_t code) const {
        return {.code = code,
                .bold = _bold.Current(),
                .color = _color.Current(),
                .sizeShare = _size.Current().share,
                .fixedSize = _size.Current().fixed,
                .align = _align.Current(),
                .link = _link.Current().value_or(RichText::NoLink)};
    }

    bool _upperCase;
    RichText _text;
    Nesting<bool> _bold;
    Nesting<std::optional<Color>> _color;
    Nesting<Size> _size;
    // Empty leaves the alignment to the label; 0 could not say so, as it means left.
    Nesting<std::optional<float>> _align;
    Nesting<std::optional<int>> _link;
};

}  // namespace

RichText RichText::Parse(std::string_view markup, bool upperCase) { return Parser(upperCase).Run(markup); }

// Only the code is set, so every character has the label's own look. Tabs and carriage returns
// stay, unlike in `Parse`.
RichText RichText::Literal(std::string_view text) {
    RichText literal;
    for (const char32_t code : Text::DecodeUtf8(text)) literal.characters.push_back({code});
    return literal;
}

std::string RichText::PlainText() const {
    std::u32string codes;
    for (const Character& character : characters) {
        if (!character.sprite) codes += character.code;
    }
    return Text::EncodeUtf8(codes);
}

}  // namespace Engine
