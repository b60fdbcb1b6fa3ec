/*
 * Holds four components that change how existing graphics look when a caller gives them a state, a
 * variant number or a request to apply or revert. Their targets come from described fields, and
 * they work independently of each other. Each call writes straight to the targets, with no
 * animation or deferred update.
 */
#include "screens/widgets/looks/Painters.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(HighlightableText, Component);
REGISTER_TYPE(MaterialToImages, Component);
REGISTER_TYPE(StatePainter, Component);
REGISTER_TYPE(UIVariableImage, Component);

void HighlightableText::Describe(Fields<HighlightableText>& fields) {
    fields.Add("targetImages", &HighlightableText::targetImages)
        .Add("texts", &HighlightableText::texts)
        .Add("crossLine", &HighlightableText::crossLine)
        .Add("inactiveColor", &HighlightableText::inactiveColor)
        .Add("normalColor", &HighlightableText::normalColor)
        .Add("highlightedColor", &HighlightableText::highlightedColor);
}

// The bounds-checked access throws on a bad index instead of writing to a wrong label.
void HighlightableText::SetText(int index, std::string value) { texts.at(index)->SetText(std::move(value)); }

void HighlightableText::SetState(SelectionState state) {
    _state = state;
    const bool selected = state == SelectionState::Selected;
    const bool inactive = state == SelectionState::Inactive;
    // Set on each call, so leaving the Inactive state also hides the line again.
    if (crossLine) crossLine->GetObject()->SetActive(inactive);
    const Color unselectedColor = inactive ? inactiveColor : normalColor;
    for (const auto& text : texts) text->SetColor(selected ? highlightedColor : unselectedColor);
    for (const auto& image : targetImages) image->SetEnabled(selected);
}

void MaterialToImages::Describe(Fields<MaterialToImages>& fields) {
    fields.Required("material", &MaterialToImages::material).Add("images", &MaterialToImages::images);
}

// Reverting comes through here too, with a default-constructed material.
void MaterialToImages::SetOnAll(const GraphicMaterial& shown) {
    for (const auto& image : images) image->SetMaterial(shown);
}

void StatePainter::Describe(Fields<StatePainter>& fields) {
    fields.Add("graphicsToPaint", &StatePainter::graphicsToPaint).Add("stateColors", &StatePainter::stateColors);
}

void StatePainter::SetViewState(const std::string& state) {
    const Color* color = ValueForState(stateColors, state);
    // The lookup gives a null pointer for an unknown state, so the graphics keep their current
    // colours.
    if (!color) {
        Log::Error("State Painter doesn't contain color for state: " + state);
        return;
    }
    for (const auto& graphic : graphicsToPaint) graphic->SetColor(*color);
}

void UIVariableImage::Describe(Fields<UIVariableImage>& fields) {
    fields.Add("variableSprites", &UIVariableImage::_variableSprites)
        .Add("turnOffOnNullSprites", &UIVariableImage::_turnOffOnNullSprites)
        .Add("controlledImage", &UIVariableImage::_controlledImage);
}

void UIVariableImage::SetVariant(int variant) {
    // The fallback image is looked up once and kept; a configured one takes precedence.
    if (!_controlledImage) _controlledImage = Get<Image>();
    if (variant < 0 || variant >= std::ssize(_variableSprites)) return;
    const auto& sprite = _variableSprites[variant];
    _controlledImage->SetSprite(sprite.value_or(Sprite()));
    // An empty entry clears the sprite, and also disables the image if the flag is set. A later
    // variant that has a sprite enables it again.
    _controlledImage->SetEnabled(sprite || !_turnOffOnNullSprites);
}

}  // namespace GameCore
