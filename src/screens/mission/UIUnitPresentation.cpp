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
    if (unitHeader) unitHeader->SetText(config.Header());
    if (unitName) unitName->SetText(config.Name());
    if (unitType) unitType->SetText(config.Type());
    if (unitDescription) unitDescription->SetText(config.Description());
    if (unitImage) {
        unitImage->GetObject()->SetActive(static_cast<bool>(config.Image()));
        if (config.Image()) unitImage->SetSprite(config.Image());
    }
    if (background) {
        if (config.CustomBackground()) {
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
    button->SetInteractable(false);
    StartRoutine(AllowClosing());
}

Routine UIUnitPresentation::AllowClosing() {
    co_await RealSeconds(canCloseDelay);
    button->SetInteractable(true);
}

}  // namespace GameCore
