/*
 * Applies upgrade levels and then crew abilities to this gun's own copy of its config, so
 * `_cannonConfig` itself is not what `Setup` hands to the helpers.
 */
#include "battle/cannon/gun/HangarCannonController.h"

#include "battle/cannon/records/CannonConfig.h"
#include "engine/content/Fields.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/UpgradeHelper.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(HangarCannonController, CannonBase);

void HangarCannonController::Describe(Fields<HangarCannonController>& fields) {
    fields.Required("cannonConfig", &HangarCannonController::_cannonConfig);
}

void HangarCannonController::Setup(const UpgradesLevels& upgrades, const CrewAbilityValues& crewAbilities) {
    for (const auto& [type, level] : upgrades)
        UpgradeHelper::ModifyUpgradeLevel(Config(), CurrentBaseData().cannonID, type, level);
    CrewHelper::ApplyCrewAbilitiesToCannonConfig(Config(), crewAbilities);
}

CannonConfig& HangarCannonController::Config() {
    // Copied on first use and then kept, so both steps of `Setup` change the same record.
    if (!_config) _config = _cannonConfig->Copy();
    return *_config;
}

}  // namespace GameCore
