#pragma once

#include <functional>
#include <optional>

#include "game/configs/EconomyConfigs.h"
#include "ui/elements/UIElement.h"

namespace GameCore {

class MissionCollectionData;

/// The pause and settings buttons of the battle, upper right, and the pause menu that the first opens.
class UICannonMenu : public UIElement {
public:
    static void Describe(Engine::Fields<UICannonMenu>& fields);

    /// Shows the pause and settings buttons. Without a replay action the menu offers no replay.
    void Set(const MissionCollectionData* missionCollectionData, std::optional<MissionData> missionData,
             bool freezeTimeOnPause, std::function<void()> replayAction, std::function<void()> onQuitPressed);

    /// Halves the battle's sound and, if it freezes time, stops the battle until the menu is closed.
    void OnPause();
    /// To the lobby.
    void OnExit();
    /// For testers: the admin panel over the battle, unless it is on top already.
    void OnAdmin();
    /// The settings window over the battle, which runs on beneath it; nothing when it is on top already.
    void OnSettings();

    /// Shows or hides the pause and settings buttons together.
    void ShowButtons(bool shown);

    /// The first battle's slides hide it for the rest of that mission.
    Engine::Ref<Engine::SceneObject> PauseButton;
    /// Hidden and shown with the pause button.
    Engine::Ref<Engine::SceneObject> SettingsButton;

private:
    const MissionCollectionData* _missionCollectionData = nullptr;
    std::optional<MissionData> missionData;
    std::function<void()> replayAction;
    std::function<void()> _onQuitPressed;
    bool _freezeTimeOnPause = true;
};

}  // namespace GameCore
