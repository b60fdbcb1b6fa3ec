/*
 * Fills in one entry of a choice list and recolours it when the choice changes. Set gives it its
 * text and click action, SetVisual its colours; neither calls the other, so the owner of the list
 * has to use both.
 */
#include "screens/widgets/buttons/LanguageSelectorButton.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(LanguageSelectorButton, Component);

void LanguageSelectorButton::Describe(Fields<LanguageSelectorButton>& fields) {
    fields.Required("languageText", &LanguageSelectorButton::_languageText)
        .Required("backgroundImage", &LanguageSelectorButton::_backgroundImage)
        .Required("borderImage", &LanguageSelectorButton::_borderImage)
        .Add("activeTextColor", &LanguageSelectorButton::_activeTextColor)
        .Add("inactiveTextColor", &LanguageSelectorButton::_inactiveTextColor)
        .Add("activeBorderColor", &LanguageSelectorButton::_activeBorderColor)
        .Add("inactiveBorderColor", &LanguageSelectorButton::_inactiveBorderColor)
        .Add("activeBackgroundColor", &LanguageSelectorButton::_activeBackgroundColor)
        .Add("inactiveBackgroundColor", &LanguageSelectorButton::_inactiveBackgroundColor)
        .Add("button", &LanguageSelectorButton::_button);
}

void LanguageSelectorButton::Set(std::string text, std::function<void()> clickCallback) {
    // An authored button wins; otherwise the one found here is kept for later calls.
    if (!_button) _button = Get<Button>();
    _languageText->SetText(std::move(text));
    // Without this, setting the entry again would leave the old callback to run beside the new
    // one. With an empty callback the button is left with no listener.
    _button->RemoveAllListeners();
    if (clickCallback) _button->OnClick.Subscribe(this, std::move(clickCallback));
}

// Text, background and border switch together, each between its own pair of authored colours.
void LanguageSelectorButton::SetVisual(bool isActive) {
    _languageText->SetColor(isActive ? _activeTextColor : _inactiveTextColor);
    _backgroundImage->SetColor(isActive ? _activeBackgroundColor : _inactiveBackgroundColor);
    _borderImage->SetColor(isActive ? _activeBorderColor : _inactiveBorderColor);
}

}  // namespace GameCore
