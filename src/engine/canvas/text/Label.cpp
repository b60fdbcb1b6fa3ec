/*
 * Shows a text or a translated term, wrapped and shrunk to fit the label's rectangle. The queries
 * and `Paint` go through `GetTypeset`, which parses the text on first need and keeps it in a
 * `Typeset` together with the latest measurements. Setters that affect the layout call
 * `Invalidate`, which discards that object, and a change of language makes it out of date as well.
 * Painting, links and the caret share one fitted layout and `Origin`, so that hits agree with what
 * is drawn.
 */
#include "engine/canvas/text/Label.h"

#include "engine/canvas/drawing/Painter.h"
#include "engine/canvas/text/TextPainting.h"
#include "engine/canvas/text/Typography.h"
#include "engine/content/Fields.h"
#include "engine/locale/Localization.h"

namespace Engine {

namespace {

constexpr float ShrinkStep = 0.05f;
// Keeps rounding from shrinking a label that was given just its preferred width.
constexpr float WidthTolerance = 0.1f;
/// Shares of the font size.
constexpr float AllowedOverhang = 0.35f;  ///< The blank above the first line's capitals and below the last line's.
constexpr float CaretWidth = 0.07f;

}  // namespace

/// A parsed text with the results last asked of it.
class Label::Typeset {
public:
    Typeset(RichText text, TextLayout::Options options, float minScale)
        : text(std::move(text)), _options(options), _minScale(minScale) {}

    Vector2 UnwrappedSize() {
        if (!_unwrappedSize) {
            TextLayout::Options options = _options;
            options.wrap = false;
            _unwrappedSize = TextLayout::Arrange(text, options).size;
        }
        return *_unwrappedSize;
    }

    float HeightAt(float width) {
        // Text that fits on its unwrapped lines needs no second layout, and without a positive
        // width there is nothing to wrap to.
        if (!_options.wrap || width <= 0.0f || width >= UnwrappedSize().x) return UnwrappedSize().y;
        if (std::exchange(_wrappedSize.x, width) != width) _wrappedSize.y = Arrange(width, 1.0f).size.y;
        return _wrappedSize.y;
    }

    /// At the largest scale that fits. A side of no length sets no limit.
    const TextLayout& FittedTo(Vector2 box) {
        // Only the last box is remembered, so a call with another box overwrites the layout that
        // an earlier reference points to. The first call finds `_box` empty and always arranges.
        if (std::exchange(_box, box) == box) return _fitted;
        // With a least scale of 0.6 this tries 1, 0.95, 0.9 and so on; `max` makes the last try
        // exactly the least scale. That layout is returned even if it does not fit.
        for (float scale = 1.0f;; scale = std::max(scale - ShrinkStep, _minScale)) {
            _fitted = Arrange(box.x, scale);
            const bool isTooWide = box.x > 0.0f && _fitted.size.x > box.x + WidthTolerance;
            // At font size 40 and scale 1 the text may be 14 units higher than its box before it
            // counts as too high.
            const bool isTooHigh = box.y > 0.0f && _fitted.size.y > box.y + AllowedOverhang * _options.fontSize * scale;
            // A split word counts as a misfit, so the text shrinks before it breaks a word.
            _fits = !(isTooWide || isTooHigh || _fitted.splitsWord);
            if (scale <= _minScale || _fits) return _fitted;
        }
    }
    /// Whether the last fitting found a scale at which the whole text stays in its box.
    bool Fits() const { return _fits; }

    const RichText text;
    // Taken at construction and compared in `GetTypeset` to notice a later change of language.
    const int languageVersion = Localization::Version();

private:
    TextLayout Arrange(float width, float scale) const {
        TextLayout::Options options = _options;
        options.width = width;
        options.scale = scale;
        options.wrap = options.wrap && width > 0.0f;
        return TextLayout::Arrange(text, options);
    }

    TextLayout::Options _options;
    float _minScale;
    std::optional<Vector2> _unwrappedSize;
    Vector2 _wrappedSize;
    std::optional<Vector2> _box;
    TextLayout _fitted;
    bool _fits = false;
};

REGISTER_TYPE(Label, Graphic);

void Label::Describe(Fields<Label>& fields) {
    fields.Add("text", &Label::_text)
        .Add("term", &Label::_term)
        .Add("style", &Label::_style)
        .Add("size", &Label::_size)
        .Add("bold", &Label::_bold)
        .Add("upper", &Label::_upper)
        .Add("fontMaterial", &Label::_fontMaterial)
        .Add("align", &Label::_align)
        .Add("wrap", &Label::_wrap)
        .Add("minScale", &Label::_minScale);
}

Label::Label() { SetCatchesInput(false); }

// Defined here, where `Typeset` is complete, as the `unique_ptr` needs in order to delete it.
Label::~Label() = default;

std::string Label::Text() const {
    if (_term.path.empty()) return _text;
    return _termValues.empty() ? _term.Translated() : Localization::ApplyParameters(_term.Translated(), _termValues);
}

void Label::SetText(std::string text) {
    // An equal text is no reason to stop while a term is set, since the term would go on being
    // shown.
    if (text == _text && _term.path.empty()) return;
    _text = std::move(text);
    _term = {};
    _termValues.clear();
    Invalidate();
}

void Label::SetTerm(std::string term, std::map<std::string, std::string> values) {
    _text.clear();
    _term.path = std::move(term);
    _termValues = std::move(values);
    Invalidate();
}

std::string Label::PlainText() const { return GetTypeset().text.PlainText(); }

void Label::SetRichText(bool isRich) {
    if (std::exchange(_isRich, isRich) != isRich) Invalidate();
}

void Label::SetFontSize(float size) {
    if (std::exchange(_size, size) != size) Invalidate();
}

void Label::SetAlignment(Alignment alignment) {
    if (std::exchange(_align, alignment) != alignment) Invalidate();
}

const LabelStyle& Label::Style() const { return _style ? *_style : Typography::DefaultStyle(); }

float Label::PreferredWidth() const { return GetTypeset().UnwrappedSize().x; }

// Depends on the present width, so the width must be settled before the height is asked for.
float Label::PreferredHeight() const { return GetTypeset().HeightAt(GetRectTransform()->Size().x); }

bool Label::FitsWhole() const {
    Typeset& typeset = GetTypeset();
    // `Fits` reports on the last fitting, so this call has to come first.
    typeset.FittedTo(GetRectTransform()->Size());
    return typeset.Fits();
}

LayoutSize Label::Measure(Axis axis) const {
    if (axis == AxisX) return {0.0f, PreferredWidth()};
    // Shrinking lets the height fall to the least scale: 40 units at 0.6 give 24 and 40.
    return {PreferredHeight() * _minScale, PreferredHeight()};
}

std::optional<int> Label::LinkAt(Vector2 point) const {
    Typeset& typeset = GetTypeset();
    const TextLayout& layout = typeset.FittedTo(GetRectTransform()->Size());
    const Vector2 local = GetRectTransform()->ScreenToLocal(point) - Origin(layout);
    // Places and characters run in parallel, one place for each character, so one index serves
    // both.
    for (size_t index = 0; index < layout.places.size(); index++) {
        const int link = typeset.text.characters[index].link;
        if (link != RichText::NoLink && layout.places[index].Cell().Contains(local)) return link;
    }
    return std::nullopt;
}

const std::string& Label::LinkId(int index) const { return GetTypeset().text.links.at(index); }

int Label::CaretAt(Vector2 point) const {
    const TextLayout& layout = GetTypeset().FittedTo(GetRectTransform()->Size());
    const float x = GetRectTransform()->ScreenToLocal(point).x - Origin(layout).x;
    const auto isBefore = [x](const TextLayout::Place& place) { return place.Cell().Center().x < x; };
    // Counts the cells whose centre lies left of the point: centres at 5, 15 and 25 with x at 17
    // give 2. The height of the point plays no part.
    return static_cast<int>(std::ranges::count_if(layout.places, isBefore));
}

void Label::Paint(Painter& painter) const {
    Typeset& typeset = GetTypeset();
    const TextLayout& layout = typeset.FittedTo(GetRectTransform()->Size());
    PaintText(painter, typeset.text, layout, Origin(layout), GetColor(), GetFontMaterial());
    if (_caret) painter.Quad(painter.Snap(CaretRect(layout)), painter.GetAtlas().White(), GetColor());
}

Rect Label::CaretRect(const TextLayout& layout) const {
    const Vector2 half(CaretWidth * FontSize() * 0.5f, FontSize() * 0.5f);
    const Rect rect = GetRectTransform()->GetRect();
    // Used as it stands only when there are no characters: the caret then goes where the alignment
    // would put text, inset by half its size to stay inside the rectangle.
    Vector2 middle = glm::mix(rect.Min() + half, rect.Max() - half, ToPoint(_align));
    if (const int count = static_cast<int>(layout.places.size()); count > 0) {
        const Rect cell = layout.places[Clamp(*_caret, 0, count - 1)].Cell();
        // An index at or past the end puts the caret at the right edge of the last cell, others at
        // the left edge of their own.
        middle = Origin(layout) + Vector2(*_caret < count ? cell.x : cell.XMax(), cell.Center().y);
    }
    return Rect::FromMinMax(middle - half, middle + half);
}

void Label::OnEnabled() {
    Graphic::OnEnabled();
    Localization::OnChanged().Subscribe(this, &Label::FollowLanguage);
}

void Label::OnDisabled() {
    Graphic::OnDisabled();
    Localization::OnChanged().Unsubscribe(this, &Label::FollowLanguage);
}

void Label::FollowLanguage() {
    if (!_term.path.empty()) Invalidate();
}

Label::Typeset& Label::GetTypeset() const {
    // The version check also catches a change of language that came while the label was disabled
    // and not subscribed.
    if (_typeset && _typeset->languageVersion == Localization::Version()) return *_typeset;
    const LabelStyle& style = Style();
    const TextLayout::Options options{.fontSize = FontSize(),
                                      .bold = _bold.value_or(style.bold),
                                      .wrap = _wrap,
                                      .align = ToPoint(_align).x,
                                      .lineSpacing = style.lineSpacing,
                                      .letterSpacing = style.letterSpacing};
    RichText text = _isRich ? RichText::Parse(Text(), _upper.value_or(style.upper)) : RichText::Literal(Text());
    // The lower bound keeps the scale above zero, the upper keeps text from being enlarged.
    _typeset = std::make_unique<Typeset>(std::move(text), options, Clamp(_minScale, ShrinkStep, 1.0f));
    return *_typeset;
}

void Label::Invalidate() {
    // References to the old typeset or its layout dangle from here on.
    _typeset.reset();
    MarkLayoutDirty();
}

Vector2 Label::Origin(const TextLayout& layout) const {
    const Rect rect = GetRectTransform()->GetRect();
    // Height left over is split by the alignment: 40 spare units at 0.5 start the text 20 below
    // the top edge. Horizontal alignment is already in the layout through `Options::align`, so x
    // is just the rectangle's left edge.
    return {rect.x, rect.YMax() - (rect.height - layout.size.y) * (1.0f - ToPoint(_align).y)};
}

}  // namespace Engine
