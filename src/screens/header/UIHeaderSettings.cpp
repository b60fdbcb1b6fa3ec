/*
 * Opens and closes a strip with the sound and music switches. Two toggles control it, and each
 * handler passes its new state on to the other so that both show the same. Animate turns the state
 * into Expand or Constrict, which move the tweener and show or hide the switches. OnEnabled puts
 * everything back to closed before it attaches the handlers.
 */
#include "screens/header/UIHeaderSettings.h"

#include "engine/content/Fields.h"
#include "game/flow/GameSettings.h"
#include "screens/widgets/buttons/UIToggle.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(UIHeaderSettings, Component);

void UIHeaderSettings::Describe(Fields<UIHeaderSettings>& fields) {
    fields.Required("settingsToggle", &UIHeaderSettings::settingsToggle)
        .Required("settingsArrowToggle", &UIHeaderSettings::settingsArrowToggle)
        .Required("audioToggle", &UIHeaderSettings::audioToggle)
        .Required("musicToggle", &UIHeaderSettings::musicToggle)
        .Required("tweener", &UIHeaderSettings::tweener);
}

void UIHeaderSettings::OnEnabled() {
    UIElement::OnEnabled();
    // A roll-up interrupted by disabling may have left the tweener midway with its finish action
    // still set. Stopping it, clearing the action and going to progress 0 makes each enabling
    // start from the closed strip.
    tweener->Stop();
    tweener->ClearOnFinish();
    tweener->SetProgress(0.0f);
    SetSoundTogglesActive(false);
    settingsToggle->SetState(false, false);
    settingsArrowToggle->SetState(false, false);

    // A scene without sound (the workshop scenes) shows both switches on and has nothing to switch.
    const bool hasAudio = static_cast<bool>(AudioManager::Instance());
    audioToggle->SetState(!hasAudio || GameSettings::Sound(), false);
    musicToggle->SetState(!hasAudio || GameSettings::Music(), false);

    // The handlers are attached after the starting states are written, so those writes cannot play
    // a tap or reach GameSettings.
    settingsToggle->OnToggle.Subscribe(this, &UIHeaderSettings::OnSettingsToggle);
    settingsArrowToggle->OnToggle.Subscribe(this, &UIHeaderSettings::OnArrowToggle);
    audioToggle->OnToggle.Subscribe(this, &UIHeaderSettings::OnAudioToggle);
    musicToggle->OnToggle.Subscribe(this, &UIHeaderSettings::OnMusicToggle);
}

void UIHeaderSettings::OnDisabled() {
    settingsToggle->OnToggle.Unsubscribe(this, &UIHeaderSettings::OnSettingsToggle);
    settingsArrowToggle->OnToggle.Unsubscribe(this, &UIHeaderSettings::OnArrowToggle);
    audioToggle->OnToggle.Unsubscribe(this, &UIHeaderSettings::OnAudioToggle);
    musicToggle->OnToggle.Unsubscribe(this, &UIHeaderSettings::OnMusicToggle);
    UIElement::OnDisabled();
}

void UIHeaderSettings::Expand() {
    SetSoundTogglesActive(true);
    // Constrict leaves an action that hides the switches. If the strip is opened again while it
    // still rolls up, that action has to go, or the switches could vanish from an open strip.
    tweener->ClearOnFinish();
    tweener->Play(false);
}

void UIHeaderSettings::Constrict() {
    // Hiding waits for the finish, since the switches are part of the strip that is still visibly
    // moving.
    tweener->SetOnFinish(this, [this] { SetSoundTogglesActive(false); });
    tweener->PlayReverse(true, 1.0f);
}

void UIHeaderSettings::Animate(bool state) { state ? Expand() : Constrict(); }

void UIHeaderSettings::OnSettingsToggle(bool state) {
    PlayTapSound();
    Animate(state);
    settingsArrowToggle->SetState(state, false);
}

void UIHeaderSettings::OnArrowToggle(bool state) {
    PlayTapSound();
    Animate(state);
    settingsToggle->SetState(state, true);
}

void UIHeaderSettings::OnAudioToggle(bool state) {
    // Without an AudioManager the switch still moves and taps, but the choice is not stored.
    // Otherwise the setting is in place before the tap sound is asked for.
    if (AudioManager::Instance()) GameSettings::SetSound(state);
    PlayTapSound();
}

void UIHeaderSettings::OnMusicToggle(bool state) {
    if (AudioManager::Instance()) GameSettings::SetMusic(state);
    PlayTapSound();
}

void UIHeaderSettings::SetSoundTogglesActive(bool active) {
    audioToggle->GetObject()->SetActive(active);
    musicToggle->GetObject()->SetActive(active);
}

}  // namespace GameCore
