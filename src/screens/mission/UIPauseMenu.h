#pragma once

#include "game/configs/EconomyConfigs.h"
#include "ui/elements/UIElement.h"

namespace GameCore {

class UICommonButton;

/// The pause in a battle: go on, play again, or leave.
class UIPauseMenu : public UIElement {
public:
    static void Describe(Engine::Fields<UIPauseMenu>& fields);

    void Set(std::function<void()> onClose, std::function<void()> onQuit);
    /// Hidden in the first runs of a new player.
    void ShowQuitButton(bool show);
    void SetReplayButton(const std::optional<MissionData>& missionData, std::function<void()> onReplay);

    void OnContinue();
    /// The quit button's action.
    void OnQuit();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowReplayText();

    Engine::Ref<UICommonButton> quitButton;
    Engine::Ref<UICommonButton> replayButton;
    std::function<void()> onClose;
    std::function<void()> _onQuit;
    int _replayCost = 0;  ///< energy
};

}  // namespace GameCore
