#pragma once

#include "ui/elements/UIElement.h"

namespace GameCore {

class DunmarTweener;
class UIToggle;

/// The sound drop-down: a settings toggle and its arrow open and close a strip with the sound and the music switches.
class UIHeaderSettings : public UIElement {
public:
    static void Describe(Engine::Fields<UIHeaderSettings>& fields);

    /// Shows the two switches and unrolls the strip.
    void Expand();
    /// Rolls the strip up from its end and hides the switches once it is up.
    void Constrict();
    void Animate(bool state);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSettingsToggle(bool state);
    void OnArrowToggle(bool state);
    void OnAudioToggle(bool state);
    void OnMusicToggle(bool state);
    void SetSoundTogglesActive(bool active);

    Engine::Ref<UIToggle> settingsToggle;
    Engine::Ref<UIToggle> settingsArrowToggle;
    Engine::Ref<UIToggle> audioToggle;
    Engine::Ref<UIToggle> musicToggle;
    Engine::Ref<DunmarTweener> tweener;
};

}  // namespace GameCore
