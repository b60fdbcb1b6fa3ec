#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/campaign/MissionsCollection.h"
#include "meta/upgrades/ParameterType.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Button;
class Dropdown;
class Label;
class TextField;
}  // namespace Engine

namespace GameCore {
class ISaveLoadPlayerState;
struct SaveLoadPlayerStateKey;
}  // namespace GameCore

namespace GameCore::UI {

class UISaveLoadPlayerState;

/// For testers: starts any mission of the catalogue, or a test mission, with the chosen guns and upgrade levels and
/// without moving the campaign on; edits the ricochet angle; opens the asset test; keeps snapshots of the saved game.
class UIMainMenuAdmin : public UIElement {
public:
    static constexpr const char* TEST_MISSIONS_KEY = "Test missions";
    static constexpr int UpgradeListCount = 5;

    static void Describe(Engine::Fields<UIMainMenuAdmin>& fields);

    UIMainMenuAdmin();
    ~UIMainMenuAdmin() override;

    void OnMissionFolderUpdate();
    void OnMissionModeChange();
    void OnMissionSelect();
    void OnPlay();
    /// The asset performance test, in place of the lobby.
    void OnAssetTesting();
    void OnRicochetUpdated();
    void OnCannonDropdownChanged();
    void OnAAGunDropdownChanged();
    /// List `index` (0 to 4) of a gun was set.
    void OnCannonUpgradeDropdownChanged(int index);
    void OnAAGunUpgradeDropdownChanged(int index);

    void OnSavePlayerState(const std::string& name);
    void OnLoadPlayerState(const SaveLoadPlayerStateKey& key);
    void OnDeletePlayerState(const SaveLoadPlayerStateKey& key);

    /// The missions that the mission list offers, in its order.
    const std::vector<MissionCollectionData>& Missions() const { return _missions; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;

private:
    /// The part that each of the five lists sets, for each kind of gun.
    static const std::array<UpgradeType, UpgradeListCount> CannonUpgradeTypes;
    static const std::array<UpgradeType, UpgradeListCount> AAGunUpgradeTypes;

    std::array<Engine::Ref<Engine::Dropdown>, UpgradeListCount> CannonUpgradeLists() const;
    std::array<Engine::Ref<Engine::Dropdown>, UpgradeListCount> AAGunUpgradeLists() const;
    void LoadMissions();
    void LoadCannons();
    void LoadCannonUpgrades();
    void LoadAAGuns();
    void LoadAAGunUpgrades();
    void LoadPlayerStates();
    /// The levels of a part of the artillery gun, lowest first, so that position p is level p + 1.
    static std::vector<int> CannonUpgradeLevels(int cannonId, UpgradeType part);

    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Label> playText;
    Engine::Ref<Engine::Dropdown> dropdownCampaign;
    Engine::Ref<Engine::Dropdown> dropdownType;
    Engine::Ref<Engine::Dropdown> dropdownMission;
    Engine::Ref<Engine::TextField> ricochetAngleField;
    Engine::Ref<Engine::Dropdown> dropdownCannon;
    Engine::Ref<Engine::Dropdown> dropdownCannonUpgrade1;
    Engine::Ref<Engine::Dropdown> dropdownCannonUpgrade2;
    Engine::Ref<Engine::Dropdown> dropdownCannonUpgrade3;
    Engine::Ref<Engine::Dropdown> dropdownCannonUpgrade4;
    Engine::Ref<Engine::Dropdown> dropdownCannonUpgrade5;
    Engine::Ref<Engine::Dropdown> dropdownAAGun;
    Engine::Ref<Engine::Dropdown> dropdownAAGunUpgrade1;
    Engine::Ref<Engine::Dropdown> dropdownAAGunUpgrade2;
    Engine::Ref<Engine::Dropdown> dropdownAAGunUpgrade3;
    Engine::Ref<Engine::Dropdown> dropdownAAGunUpgrade4;
    Engine::Ref<Engine::Dropdown> dropdownAAGunUpgrade5;
    Engine::Ref<UISaveLoadPlayerState> playerStatePanel;
    std::unique_ptr<ISaveLoadPlayerState> playerState;

    std::vector<MissionCollectionData> _missions;
    /// The mission chosen last, kept while the menu is closed; the first again when the mode or campaign changes.
    static inline int _selectedLevel = 0;
};

}  // namespace GameCore::UI
