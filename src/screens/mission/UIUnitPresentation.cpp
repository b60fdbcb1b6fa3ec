/*
 * Fills an enemy's card from its config and keeps its button locked for a moment after the card
 * appears. `Set` can be called again for another enemy: it restores what an earlier config
 * replaced. Closing is left entirely to the callback on the button.
 */
#include "screens/mission/UIUnitPresentation.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "game/configs/UnitConfigs.h"
#include "screens/widgets/buttons/UICommonButton.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(UIUnitPresentation, UIElement);

void UIUnitPresentation::Describe(Fields<UIUnitPresentation>& fields) {
    fields.Add("unitHeader", &UIUnitPresentation::unitHeader)
        .Add("unitName", &UIUnitPresentation::unitName)
        .Add("unitType", &UIUnitPresentation::unitType)
        .Add("unitDescription", &UIUnitPresentation::unitDescription)
        .Add("background", &UIUnitPresentation::background)
        .Add("unitImage", &UIUnitPresentation::unitImage)
        .Required("button", &UIUnitPresentation::button)
        .Add("canCloseDelay", &UIUnitPresentation::canCloseDelay);
}

void UIUnitPresentation::Set(const UnitPresentationConfig& config, std::function<void()> onClose) {
    if (unitHeader) unitHeader->SetTerm(config.HeaderKey());
    if (unitName) unitName->SetTerm(config.NameKey());
    if (unitType) unitType->SetTerm(config.TypeKey());
    if (unitDescription) unitDescription->SetTerm(config.DescriptionKey());
    if (unitImage) {
        // A config without an image hides the picture, so that an earlier enemy's sprite doesn't
        // stay on show.
        unitImage->GetObject()->SetActive(static_cast<bool>(config.Image()));
        if (config.Image()) unitImage->SetSprite(config.Image());
    }
    if (background) {
        if (config.CustomBackground()) {
            // The card's own background is remembered once, before the first custom one replaces
            // it. Taking it again later would store a custom sprite as the default.
            if (!_hasDefaultBackground) _defaultBackground = background->GetSprite();
            _hasDefaultBackground = true;
            background->SetSprite(config.CustomBackground());
        } else if (_hasDefaultBackground) {
            background->SetSprite(_defaultBackground);
        }
    }
    button->SetViewPreset(ButtonViewPreset::orange);
    button->SetClickAction(std::move(onClose));
}

void UIUnitPresentation::OnEnabled() {
    UIElement::OnEnabled();
    // The lock is set on each enabling, so a card that is shown again makes the player wait again.
    button->SetInteractable(false);
    StartRoutine(AllowClosing());
}

Routine UIUnitPresentation::AllowClosing() {
    // Counted in real time, so a slowed or stopped game clock doesn't keep the card from being
    // closed.
    co_await RealSeconds(canCloseDelay);
    button->SetInteractable(true);
}

}  // namespace GameCore
