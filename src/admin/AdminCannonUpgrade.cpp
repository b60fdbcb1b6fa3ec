/*
 * Changes the level of one upgrade part of the gun selected in the hangar. The stat is first
 * mapped to its part, the level is checked against the part's range, and then the player's profile
 * is written, the hangar's selection is moved to that part and OnUpgrade is raised.
 */
#include "admin/AdminCannonUpgrade.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/profile/Player.h"
#include "meta/hangar/HangarManager.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/UpgradeHelper.h"

using namespace Engine;

namespace GameCore {

UpgradeType AdminCannonUpgrade::GetUpgradeType(ParameterType parameterType) {
    using enum ParameterType;
    switch (parameterType) {
        case Damage: return UpgradeType::Damage;
        case ReloadSpeed: return UpgradeType::Reload;
        case Ammunition: return UpgradeType::Ammunition;
        case CritChance: return UpgradeType::CritChance;
        case Armor: return UpgradeType::Armor;
        case Penetration: return UpgradeType::Penetration;
        default: throw std::invalid_argument("AdminCannonUpgrade: Invalid parameter type");
    }
}

void AdminCannonUpgrade::UpdateProgress(ParameterType parameterType, int delta) {
    const UpgradeType part = GetUpgradeType(parameterType);
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonData cannon = hangar->SelectedCannonData();
    const int max = UpgradeHelper::MaxUpgradeLevel(cannon.Type(), cannon.ID(), part);
    // Without upgrade rows there is no level to move to, so the profile stays untouched and
    // OnUpgrade is not raised.
    if (max <= 0) {
        Log::Warning("AdminCannonUpgrade: no upgrade rows for {} of {} {}", part, cannon.Type(), cannon.ID());
        return;
    }
    const int level = Player::Instance()->GetUpgradeLevel(cannon.Type(), cannon.ID(), part);
    // With a highest level of 5, a step up from 5 or a step down from 1 returns here, before
    // anything is written.
    if ((delta < 0 && level < 2) || (delta > 0 && level == max)) return;
    Player::Instance()->SetUpgradeLevel(cannon.Type(), cannon.ID(), part, level + delta);
    hangar->SetSelectedUpgrade(cannon.Type(), part);
    OnUpgrade->Raise();
}

}  // namespace GameCore
