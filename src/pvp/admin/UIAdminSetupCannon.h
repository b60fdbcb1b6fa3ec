#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/ParameterType.h"

namespace Engine {
class Dropdown;
class Label;
}  // namespace Engine

namespace Vuroza::UI {

/// For testers: an artillery gun from the catalogue and a level for each of its parts. A level drop-down's option n
/// stands for level n + 1.
class UIAdminSetupCannon : public Engine::Component {
public:
    /// One part's name and its level drop-down.
    struct UIUpgrade {
        static void Describe(Engine::Fields<UIUpgrade>& fields);

        Engine::Ref<Engine::Label> UpgradeNameText;
        Engine::Ref<Engine::Dropdown> UpgradeLevelDropdown;
    };

    static void Describe(Engine::Fields<UIAdminSetupCannon>& fields);

    /// `upgrades` holds every part of the gun.
    void Set(const GameCore::CannonData& cannonData, const GameCore::UpgradesLevels& upgrades);
    GameCore::CannonData GetSelectedCannonData() const;
    GameCore::UpgradesLevels GetSelectedCannonUpgrades() const;

protected:
    void OnCreated() override;

private:
    void OnCannonChanged(int index);
    /// Without levels, the player's saved ones.
    void LoadUpgrades(int cannonId, const GameCore::UpgradesLevels* levels);

    Engine::Ref<Engine::Dropdown> _dropdownCannon;
    std::vector<UIUpgrade> _upgradeViews;
    std::vector<std::pair<GameCore::UpgradeType, const UIUpgrade*>> _upgradeTypesAndViews;
};

}  // namespace Vuroza::UI
