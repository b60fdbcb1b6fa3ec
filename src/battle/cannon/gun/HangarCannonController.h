#pragma once

#include <memory>

#include "battle/cannon/gun/CannonBase.h"

namespace GameCore {

class CannonConfig;

/// A gun on show in the hangar.
class HangarCannonController : public CannonBase {
public:
    static void Describe(Engine::Fields<HangarCannonController>& fields);

    /// The modifiers add up over the calls, each replacing its earlier value.
    void Setup(const UpgradesLevels& upgrades, const CrewAbilityValues& crewAbilities) override;

    /// Its own copy of the authored stats.
    CannonConfig& Config();

private:
    Engine::Ref<CannonConfig> _cannonConfig;
    std::shared_ptr<CannonConfig> _config;
};

}  // namespace GameCore
