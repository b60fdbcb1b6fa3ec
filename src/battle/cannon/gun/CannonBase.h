#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "meta/crew/CrewTypes.h"
#include "meta/upgrades/CannonData.h"

namespace GameCore {

class CannonRotation;

/// Any gun of the player's that can stand in a scene. `Factory::CreateCannon` makes one for a battle.
class CannonBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<CannonBase>& fields);

    /// Stores the catalogue row, then runs `Setup`.
    void Initialize(const CannonData& cannonData, const UpgradesLevels& upgrades,
                    const CrewAbilityValues& crewAbilities);
    bool IsInitialized() const { return _currentBaseData.has_value(); }

    /// Throws before `Initialize`.
    const CannonData& CurrentBaseData() const { return _currentBaseData.value(); }
    /// None for a gun that is only shown.
    const Engine::Ref<CannonRotation>& RotationBehaviour() const { return rotationBehaviour; }

    /// Builds the gun's stats and hands them to its parts.
    virtual void Setup(const UpgradesLevels& upgrades, const CrewAbilityValues& crewAbilities) = 0;
    /// Sets up the gun's hit points; a gun's unit keeps its own, so nothing does yet.
    virtual void TrySetupCannonHp() {}
    /// Refills the ammunition by the mission's condition as it is now.
    virtual void SetupCannonAmmunition() {}
    /// Brings it back after its death.
    virtual void Revive() {}

private:
    Engine::Ref<CannonRotation> rotationBehaviour;
    std::optional<CannonData> _currentBaseData;
};

}  // namespace GameCore
