/*
 * Maps one selection state onto label colours, the cross line and the images, setting all of them
 * on each call so that nothing lingers from the previous state.
 */
#include "screens/widgets/looks/HighlightableText.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(HighlightableText, Component);

void HighlightableText::Describe(Fields<HighlightableText>& fields) {
    fields.Add("targetImages", &HighlightableText::targetImages)
        .Add("texts", &HighlightableText::texts)
        .Add("crossLine", &HighlightableText::crossLine)
        .Add("inactiveColor", &HighlightableText::inactiveColor)
        .Add("normalColor", &HighlightableText::normalColor)
        .Add("highlightedColor", &HighlightableText::highlightedColor);
}

// An index outside the list, negative ones included, throws std::out_of_range.
void HighlightableText::SetText(int index, std::string value) { texts.at(index)->SetText(std::move(value)); }

void HighlightableText::SetState(SelectionState state) {
    _state = state;
    const bool selected = state == SelectionState::Selected;
    const bool inactive = state == SelectionState::Inactive;
    // The cross line is optional; the entries of both lists are used unchecked and must be set.
    if (crossLine) crossLine->GetObject()->SetActive(inactive);
    // This colour serves the two unselected states; the highlight replaces it below.
    const Color unselectedColor = inactive ? inactiveColor : normalColor;
    for (const auto& text : texts) text->SetColor(selected ? highlightedColor : unselectedColor);
    for (const auto& image : targetImages) image->SetEnabled(selected);
}

}  // namespace GameCore
