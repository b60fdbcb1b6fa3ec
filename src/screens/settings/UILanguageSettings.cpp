/*
 * Builds one button per language when the window starts, lights the current one and passes a tap
 * on to the language controller, which calls back to have the lighting refreshed.
 */
#include "screens/settings/UILanguageSettings.h"

#include "engine/content/Fields.h"
#include "engine/locale/Localization.h"
#include "screens/settings/LanguageController.h"
#include "screens/widgets/buttons/LanguageSelectorButton.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UILanguageSettings, UIElement);

void UILanguageSettings::Describe(Fields<UILanguageSettings>& fields) {
    fields.Required("buttonTemplate", &UILanguageSettings::buttonTemplate)
        .Required("gridHolder", &UILanguageSettings::gridHolder)
        .Operation("OnClose", &UILanguageSettings::OnClose);
}

void UILanguageSettings::OnStarted() {
    for (const std::string& language : Loc::GetLanguages()) {
        const Ref<LanguageSelectorButton> entry = Instantiate(buttonTemplate, gridHolder);
        // Switched on explicitly, so the copy shows even if the template itself is kept off.
        entry->GetObject()->SetActive(true);
        entry->GetObject()->SetName(language);
        // The callback holds its own copy of the name, because the loop's reference is gone by the
        // time of a tap.
        entry->Set(Localization::Translate("Language", language), [this, language] { SwitchTo(language); });
        _allLanguageButtons[language] = entry;
    }
    UpdateUI();
}

void UILanguageSettings::UpdateUI() {
    // Does nothing while the map is still empty, so a call before the buttons are built is
    // harmless.
    for (const auto& [language, entry] : _allLanguageButtons) entry->SetVisual(language == Loc::GetCurrentLanguage());
}

void UILanguageSettings::SwitchTo(const std::string& language) {
    // Started before the cover routine, which looks at the loading flag on its first step and ends
    // at once if nothing is loading.
    StartRoutine(Utils::LanguageController::SetFont(this, language));
    StartRoutine(Utils::LanguageController::ShowLoadingUIRoutine());
}

void UILanguageSettings::OnClose() {
    PlayTapSound();
    UIManager::MainLayer()->CloseTopState();
}

}  // namespace GameCore
