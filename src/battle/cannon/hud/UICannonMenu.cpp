/*
 * Runs the battle's pause, settings, exit and admin buttons. Set stores the mission's data and
 * callbacks, and OnPause lowers the sound, may stop the clock and opens the pause menu with copies
 * of them. The menu's close callback ends in Resume, which restores what the pause changed.
 */
#include "battle/cannon/hud/UICannonMenu.h"

#include "admin/panel/UIAdminPanel.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/State_Menu.h"
#include "screens/mission/UIPauseMenu.h"
#include "screens/settings/UIGameSettings.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float PausedVolume = 0.5f;

// Scales the scene's effects and the music together; 1 is the normal level. Without an audio
// manager there is nothing to change.
void SetBattleVolume(float multiplier) {
    const auto audio = AudioManager::Instance();
    if (!audio) return;
    audio->SceneSFX().SetVolumeOverrideMultiplier(multiplier);
    audio->Music().SetVolumeOverrideMultiplier(multiplier);
}

/// What closing the pause menu undoes.
void Resume(bool unfreeze) {
    SetBattleVolume(1);
    // The clock is touched only if this pause stopped it, so a battle that ran on beneath the menu
    // keeps its time scale.
    if (unfreeze) Time::SetScale(1);
}

}  // namespace

REGISTER_TYPE(UICannonMenu, UIElement);

void UICannonMenu::Describe(Fields<UICannonMenu>& fields) {
    fields.Add("PauseButton", &UICannonMenu::PauseButton)
        .Add("SettingsButton", &UICannonMenu::SettingsButton)
        .Add("freezeTimeOnPause", &UICannonMenu::_freezeTimeOnPause)
        .Operation("OnPause", &UICannonMenu::OnPause)
        .Operation("OnExit", &UICannonMenu::OnExit)
        .Operation("OnAdmin", &UICannonMenu::OnAdmin)
        .Operation("OnSettings", &UICannonMenu::OnSettings);
}

void UICannonMenu::Set(const MissionCollectionData* missionCollectionData, std::optional<MissionData> data,
                       bool freezeTimeOnPause, std::function<void()> replay, std::function<void()> onQuitPressed) {
    // The values are only stored here. A pause menu already open keeps the copies it was given.
    _missionCollectionData = missionCollectionData;
    missionData = std::move(data);
    _freezeTimeOnPause = freezeTimeOnPause;
    replayAction = std::move(replay);
    _onQuitPressed = std::move(onQuitPressed);
    ShowButtons(true);
}

void UICannonMenu::ShowButtons(bool shown) {
    if (PauseButton) PauseButton->SetActive(shown);
    if (SettingsButton) SettingsButton->SetActive(shown);
}

void UICannonMenu::OnPause() {
    if (const auto audio = AudioManager::Instance()) audio->PlaySound("TapPause");
    SetBattleVolume(PausedVolume);
    // A local copy, so that closing the menu undoes what this pause did even if Set changes the
    // flag in the meantime.
    const bool freezes = _freezeTimeOnPause;
    if (freezes) Time::SetScale(0);

    const auto layer = UIManager::MainLayer();
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIPauseMenu>()});
    // Captures copies and not `this`, so neither the setup nor the menu's callbacks depend on this
    // element still being there.
    state->StateInitialization = [layer, freezes, onQuit = _onQuitPressed, replay = replayAction, data = missionData] {
        const Ref<UIPauseMenu> menu = layer->GetElement<UIPauseMenu>();
        menu->Set([freezes] { Resume(freezes); }, onQuit);
        menu->ShowQuitButton(!CampaignManager::IsColdStart());
        // An empty function means the mission cannot be replayed from here, and the menu is left
        // without that button's setup.
        if (replay) menu->SetReplayButton(data, replay);
    };
    layer->AddStateClean(state);
}

void UICannonMenu::OnExit() { GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{})); }

void UICannonMenu::OnAdmin() {
    using ::Vuroza::UI::UIAdminPanel;
    const auto layer = UIManager::MainLayer();
    const UIStatePtr top = layer->GetTopState();
    // Keeps repeated taps from stacking a second panel. Only the top state is looked at, not those
    // beneath it.
    if (top && top->TopKey() == UIKey<UIAdminPanel>()) return;
    layer->AddState(UIState::Of({UIKey<UIAdminPanel>()}));
}

void UICannonMenu::OnSettings() { OpenGameSettings(); }

}  // namespace GameCore
