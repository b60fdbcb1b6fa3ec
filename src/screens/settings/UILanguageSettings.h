#pragma once

#include <map>

#include "ui/elements/UIElement.h"

namespace GameCore {

class LanguageSelectorButton;

/// Lists the languages, each under its own name, and switches to the one that is tapped.
class UILanguageSettings : public UIElement {
public:
    static void Describe(Engine::Fields<UILanguageSettings>& fields);

    /// Lights the current language.
    void UpdateUI();
    void OnClose();

protected:
    void OnStarted() override;
    void OnEnabled() override { UpdateUI(); }

private:
    void SwitchTo(const std::string& language);

    Engine::Ref<LanguageSelectorButton> buttonTemplate;
    Engine::Ref<Engine::Transform> gridHolder;
    std::map<std::string, Engine::Ref<LanguageSelectorButton>> _allLanguageButtons;
};

}  // namespace GameCore
