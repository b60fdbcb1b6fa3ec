#pragma once

#include <map>

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/text/LabelStyle.h"
#include "engine/locale/Term.h"

namespace Engine {

struct TextLayout;

/// Rich text (see `RichText` for the tags). It wraps, and shrinks a little rather than leave its rectangle.
class Label final : public Graphic {
public:
    static void Describe(Fields<Label>& fields);

    Label();
    ~Label() override;

    /// With its tags; the translation, if it shows a term.
    std::string Text() const;
    /// Takes the place of a term.
    void SetText(std::string text);
    /// Shows the term's translation, each "{name}" filled from `values`, and follows the language.
    void SetTerm(std::string term, std::map<std::string, std::string> values = {});
    /// What a reader sees.
    std::string PlainText() const;
    /// Off, angle brackets are shown as they are.
    void SetRichText(bool isRich);

    /// Canvas units, before shrinking.
    float FontSize() const { return _size.value_or(Style().size); }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return _align; }
    void SetAlignment(Alignment alignment);
    const LabelStyle& Style() const;
    const FontMaterial& GetFontMaterial() const { return _fontMaterial ? *_fontMaterial : Style().material; }
    /// None gives it its style's again.
    void SetFontMaterial(std::optional<FontMaterial> material) { _fontMaterial = std::move(material); }

    /// Unwrapped.
    float PreferredWidth() const;
    /// Wrapped at its present width.
    float PreferredHeight() const;
    /// Inside its rectangle with no word broken, shrunk no further than it may: else it is drawn cut.
    bool FitsWhole() const;

    /// The index of the link under a screen point.
    std::optional<int> LinkAt(Vector2 point) const;
    const std::string& LinkId(int index) const;

    /// The gap between characters nearest to a screen point.
    int CaretAt(Vector2 point) const;
    /// Draws a caret before that character.
    void SetCaret(std::optional<int> index) { _caret = index; }

    LayoutSize Measure(Axis axis) const override;
    void Paint(Painter& painter) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    Color DefaultColor() const override { return Style().color; }

private:
    class Typeset;

    /// Parsed and measured on demand, and kept until something changes.
    Typeset& GetTypeset() const;
    void Invalidate();
    void FollowLanguage();
    Rect CaretRect(const TextLayout& layout) const;
    /// From the space of the text's layout to the own space.
    Vector2 Origin(const TextLayout& layout) const;

    std::string _text;
    Term _term;
    std::map<std::string, std::string> _termValues;
    std::optional<LabelStyle> _style;
    std::optional<float> _size;
    std::optional<bool> _bold;
    std::optional<bool> _upper;
    std::optional<FontMaterial> _fontMaterial;
    Alignment _align = Alignment::MiddleCenter;
    bool _wrap = true;
    float _minScale = 0.6f;  ///< How far it may shrink to fit; 1 for not at all.

    bool _isRich = true;
    std::optional<int> _caret;
    mutable std::unique_ptr<Typeset> _typeset;
};

}  // namespace Engine
